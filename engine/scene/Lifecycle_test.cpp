#include "engine/scene/Lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Notes its Start; with `spawn` set, its Start makes an object with another such component.
class StartNote : public Component {
public:
    StartNote(std::vector<std::string>* starts, std::string label, std::string spawn = {})
        : _starts(starts), _label(std::move(label)), _spawn(std::move(spawn)) {}

protected:
    void Start() override {
        _starts->push_back(_label);
        if (!_spawn.empty()) {
            SceneObject::Create(_spawn).AddComponent<StartNote>(_starts, _spawn);
        }
    }

private:
    std::vector<std::string>* _starts;
    std::string _label;
    std::string _spawn;
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    SceneObject& Make(const std::string& label, const std::string& spawn = {}) {
        SceneObject& object = SceneObject::Create(label);
        object.AddComponent<StartNote>(&starts, label, spawn);
        return object;
    }

    std::vector<std::string> starts;
};

// Pooled objects are woken and put away before their first frame; frame after frame they wait
// for their enable, ahead of what a Start adds meanwhile, and each starts exactly once.
TEST_F(LifecycleTest, ComponentsPutAwayBeforeTheirStartWaitInOrderWhileOthersStart) {
    SceneObject& first = Make("first");
    SceneObject& second = Make("second");
    SceneObject& third = Make("third");
    for (SceneObject* pooled : {&first, &second, &third}) {
        pooled->SetActive(false);
    }
    Make("spawner", "spawned");

    Step();
    EXPECT_EQ(starts, std::vector<std::string>{"spawner"}) << "what a Start makes starts the next frame";
    second.SetActive(true);
    first.SetActive(true);
    Step();
    EXPECT_EQ(starts, (std::vector<std::string>{"spawner", "first", "second", "spawned"}));

    Step(3);
    third.SetActive(true);
    Step(3);
    EXPECT_EQ(starts, (std::vector<std::string>{"spawner", "first", "second", "spawned", "third"}));
}

}  // namespace
}  // namespace engine
