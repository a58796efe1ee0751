/*
 * Checks where drawing falls in a frame by having a component, a task and a renderer write to one
 * shared journal. The component's first update starts the task and destroys its own object; the
 * renderer then notes whether that object still exists.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Takes the journal rather than the component, which has been told to destroy itself by the time
// this resumes.
Task<void> NoteEndOfFrame(Journal* journal) {
    co_await EndOfFrame();
    journal->push_back("end-of-frame");
}

// On its first update, waits for the frame's end and destroys itself.
class Doomed : public Component {
public:
    explicit Doomed(Journal* journal) : _journal(journal) {}

protected:
    void Update() override {
        _journal->push_back("update");
        NoteEndOfFrame(_journal).Forget();
        Destroy(GetSceneObject());
    }

private:
    Journal* _journal;
};

// Notes each frame it draws and whether the doomed object is still there.
class RecordingRenderer final : public Renderer {
public:
    RecordingRenderer(Journal* journal, Ref<SceneObject>* doomed) : _journal(journal), _doomed(doomed) {}
    // The Ref tests false once its object is destroyed, which shows whether destruction came
    // before drawing.
    void Render() override { _journal->push_back(*_doomed ? "render with doomed" : "render"); }

private:
    Journal* _journal;
    Ref<SceneObject>* _doomed;
};

class RendererTest : public testsupport::EngineTest {
protected:
    Journal journal;
    Ref<SceneObject> doomed;
    // Declared after the two members whose addresses it keeps.
    RecordingRenderer renderer{&journal, &doomed};
};

TEST_F(RendererTest, DrawsOncePerFrameAfterEverythingTheFrameDid) {
    SceneObject& object = SceneObject::Create("doomed");
    object.AddComponent<Doomed>(&journal);
    doomed = Ref<SceneObject>(object);
    GetEngine().SetRenderer(&renderer);

    Step(2);

    // The second frame adds only a render, since the object is gone and has no update left to run.
    EXPECT_EQ(journal, (Journal{"update", "end-of-frame", "render", "render"}));
}

TEST_F(RendererTest, NoRendererOrTheNullOneDrawsNothingAndTheFrameRuns) {
    NullRenderer null;
    SceneObject::Create("doomed").AddComponent<Doomed>(&journal);
    // This frame runs with no renderer set and makes both journal entries; the next two must add
    // nothing.
    Step(1);
    GetEngine().SetRenderer(&null);
    Step(1);
    GetEngine().SetRenderer(&renderer);
    // Replaced by null before a frame runs, so the recording renderer must never draw.
    GetEngine().SetRenderer(nullptr);
    Step(1);

    EXPECT_EQ(journal, (Journal{"update", "end-of-frame"}));
}

}  // namespace
}  // namespace engine
