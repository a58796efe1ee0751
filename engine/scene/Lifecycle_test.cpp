#include "engine/scene/Lifecycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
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

// Notes its Update and LateUpdate; `onUpdate` runs after the note.
class FrameNote : public Component {
public:
    FrameNote(std::vector<std::string>* notes, std::string label) : _notes(notes), _label(std::move(label)) {}
    std::function<void()> onUpdate;

protected:
    void Update() override {
        _notes->push_back(_label);
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { _notes->push_back(_label + ".late"); }

private:
    std::vector<std::string>* _notes;
    std::string _label;
};

// Overrides neither hook: the frame stops visiting it, and it must not disturb the others.
class Idle : public Component {};

class LifecycleTest : public testsupport::EngineTest {
protected:
    SceneObject& Make(const std::string& label, const std::string& spawn = {}) {
        SceneObject& object = SceneObject::Create(label);
        object.AddComponent<StartNote>(&starts, label, spawn);
        return object;
    }

    std::vector<std::string> starts;
};

// Notes its OnEnable; `onEnable` runs after the note.
class EnableNote : public Component {
public:
    EnableNote(std::vector<std::string>* notes, std::string label) : _notes(notes), _label(std::move(label)) {}
    std::function<void()> onEnable;

protected:
    void OnEnable() override {
        _notes->push_back(_label);
        if (onEnable) {
            onEnable();
        }
    }

private:
    std::vector<std::string>* _notes;
    std::string _label;
};

// A hook that wakes another object while its own is woken: both objects' components are
// enabled once each, the other's inside the hook, and a component the hook adds is not skipped.
TEST_F(LifecycleTest, AWakeStartedInsideAWakeEnablesEveryComponentOnce) {
    std::vector<std::string> enabled;
    SceneObject& other = SceneObject::Create("other");
    other.AddComponent<EnableNote>(&enabled, "other.1");
    other.AddComponent<EnableNote>(&enabled, "other.2");
    other.SetActive(false);
    SceneObject& first = SceneObject::Create("first");
    first.SetActive(false);
    auto& waker = first.AddComponent<EnableNote>(&enabled, "first.1");
    first.AddComponent<EnableNote>(&enabled, "first.2");
    waker.onEnable = [&] {
        other.SetActive(true);
        first.AddComponent<EnableNote>(&enabled, "first.added");
    };
    enabled.clear();
    first.SetActive(true);
    EXPECT_EQ(enabled, (std::vector<std::string>{"first.1", "other.1", "other.2", "first.added", "first.2"}));
}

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

// Shows other objects from its Start.
class ShowsOnStart : public Component {
public:
    std::vector<SceneObject*> shown;

protected:
    void Start() override {
        for (SceneObject* object : shown) {
            object->SetActive(true);
        }
    }
};

// What waits for its Start is looked at again only when it is shown or enabled, and still
// in the order of the Awakes: a Start that shows one woken after it starts it in the same
// frame, one woken before it the next; shown inside a batch, it starts once the batch closes.
TEST_F(LifecycleTest, WaitingComponentsStartInTheOrderTheyWokeWhenShownOrEnabled) {
    SceneObject& early = Make("early");
    early.SetActive(false);
    SceneObject& openerObject = SceneObject::Create("opener");
    auto& opener = openerObject.AddComponent<ShowsOnStart>();
    SceneObject& late = Make("late");
    late.SetActive(false);
    opener.shown = {&early, &late};
    openerObject.SetActive(false);
    Step();
    EXPECT_TRUE(starts.empty());
    openerObject.SetActive(true);
    Step();
    EXPECT_EQ(starts, std::vector<std::string>{"late"});
    Step();
    EXPECT_EQ(starts, (std::vector<std::string>{"late", "early"}));

    SceneObject& pooled = Make("pooled");
    pooled.SetActive(false);
    SceneObject& disabled = Make("disabled");
    disabled.GetComponent<StartNote>()->SetEnabled(false);
    Step(2);
    {
        Lifecycle::Batch batch;
        pooled.SetActive(true);
    }
    Step();
    EXPECT_EQ(starts, (std::vector<std::string>{"late", "early", "pooled"}));
    disabled.GetComponent<StartNote>()->SetEnabled(true);
    Step();
    EXPECT_EQ(starts, (std::vector<std::string>{"late", "early", "pooled", "disabled"}));
}

// Only the components that override a hook are visited for it, in scene order as it stands
// at the start of the pass; what a hook switches off, shows or adds follows the frame's rules.
TEST_F(LifecycleTest, UpdatesFollowSceneOrderThroughEnableActivationReparentAndAdds) {
    std::vector<std::string> notes;
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    SceneObject& c = SceneObject::Create("c");
    a.AddComponent<Idle>();
    FrameNote& first = a.AddComponent<FrameNote>(&notes, "a");
    FrameNote& second = b.AddComponent<FrameNote>(&notes, "b");
    c.AddComponent<FrameNote>(&notes, "c");
    Step(2);
    notes.clear();

    first.onUpdate = [&] {
        second.SetEnabled(false);
        c.AddComponent<FrameNote>(&notes, "c2");
    };
    Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"a", "c", "a.late", "c.late"}))
        << "a component switched off before its turn is skipped; one added waits for its Start";

    notes.clear();
    first.onUpdate = [&] { c.SetActive(false); };
    second.SetEnabled(true);
    c.GetTransform().SetParent(&a.GetTransform());
    Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"a", "b", "a.late", "b.late"}));

    notes.clear();
    first.onUpdate = nullptr;
    c.SetActive(true);
    b.GetTransform().SetAsFirstSibling();
    Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"b", "a", "c", "c2", "b.late", "a.late", "c.late", "c2.late"}));

    notes.clear();
    Destroy(b);
    Step(2);
    EXPECT_EQ(notes, (std::vector<std::string>{"a", "c", "c2", "a.late", "c.late", "c2.late", "a", "c", "c2", "a.late",
                                               "c.late", "c2.late"}))
        << "what waits for its destruction gets no hook";
}

// Taking the lists again passes over every subtree without an updating component: what each
// object counts below it follows reparenting, Starts and destruction, so no component deep in
// a subtree is lost, and none that died or moved is kept or kept in its old place.
TEST_F(LifecycleTest, UpdatesReachComponentsDeepInSubtreesThroughReparentAndDestroy) {
    std::vector<std::string> notes;
    SceneObject& left = SceneObject::Create("left");
    left.AddComponent<Idle>();
    SceneObject& middle = SceneObject::Create("middle", &left.GetTransform());
    SceneObject& deep = SceneObject::Create("deep", &middle.GetTransform());
    FrameNote& deepNote = deep.AddComponent<FrameNote>(&notes, "deep");
    SceneObject& right = SceneObject::Create("right");
    SceneObject& leaf = SceneObject::Create("leaf", &right.GetTransform());
    leaf.AddComponent<FrameNote>(&notes, "leaf");
    Step(2);
    notes.clear();
    Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"deep", "leaf", "deep.late", "leaf.late"}));

    notes.clear();
    middle.GetTransform().SetParent(&leaf.GetTransform());
    Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"leaf", "deep", "leaf.late", "deep.late"}))
        << "a subtree moved under another takes its updating component along";

    SceneObject& added = SceneObject::Create("added", &left.GetTransform());
    added.AddComponent<FrameNote>(&notes, "added");
    Step();
    notes.clear();
    Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"added", "leaf", "deep", "added.late", "leaf.late", "deep.late"}))
        << "a branch left without any gets one again once a new component started";

    Destroy(deepNote);
    Step();
    notes.clear();
    Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"added", "leaf", "added.late", "leaf.late"}));

    Destroy(right);
    Step();
    notes.clear();
    SceneObject& again = SceneObject::Create("again", &added.GetTransform());
    again.AddComponent<FrameNote>(&notes, "again");
    Step();
    EXPECT_EQ(notes, (std::vector<std::string>{"added", "again", "added.late", "again.late"}))
        << "nothing of a destroyed subtree is visited, and what is added after it is";
}

}  // namespace
}  // namespace engine
