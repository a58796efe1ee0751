/*
 * Runs a wizard over two steps whose completion the test decides, and checks which objects are
 * active at each point. The steps are finished through their completion sources, either before the
 * run starts or while it waits. In the second case a frame is stepped so that the wizard can
 * resume.
 */
#include "game/ui/WizardController.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/EngineTypes.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskHandle.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// Hands out a task that stays pending until the test sets a result or an exception on done.
class ScriptedStep : public WizardController::Step {
public:
    engine::Task<void> Run() override { return done.GetTask(); }
    engine::TaskCompletionSource<void> done;
};

class WizardControllerTest : public testsupport::EngineTest {
protected:
    WizardControllerTest() {
        engine::RegisterEngineTypes();
        engine::SceneObject& object = engine::SceneObject::Create("Wizard");
        wizard = &object.AddComponent<WizardController>();
        error = &engine::SceneObject::Create("Error", &object.GetTransform());
        wizard->_error = error;
        for (const char* name : {"Terms", "Consent"}) {
            engine::SceneObject& screen = engine::SceneObject::Create(name, &object.GetTransform());
            // Kept in the same order as the wizard's own list, so steps[0] is the first screen to
            // run.
            steps.push_back(&screen.AddComponent<ScriptedStep>());
            wizard->_steps.emplace_back(steps.back());
        }
    }

    WizardController* wizard = nullptr;
    engine::SceneObject* error = nullptr;
    std::vector<ScriptedStep*> steps;
};

TEST_F(WizardControllerTest, AnEmptyWizardHidesTheErrorAndCompletesAtOnce) {
    wizard->_steps.clear();
    engine::TaskHandle<void> run = engine::Start(wizard->Run());
    // With no step to wait for, the coroutine finishes inside Start, and no frame is needed.
    EXPECT_TRUE(run.IsDone());
    EXPECT_FALSE(error->ActiveSelf());
}

TEST_F(WizardControllerTest, StepsRunOneAfterAnotherEachShownOnlyWhileItRuns) {
    // Completed in advance, so the wizard passes the first step without suspending and stops at
    // the second.
    steps[0]->done.TrySetResult();
    engine::TaskHandle<void> run = engine::Start(wizard->Run());
    EXPECT_FALSE(steps[0]->GetSceneObject().ActiveSelf()) << "a step done at once is hidden again";
    EXPECT_TRUE(steps[1]->GetSceneObject().ActiveSelf()) << "and the next is shown in the same frame";
    EXPECT_FALSE(run.IsDone());
    steps[1]->done.TrySetResult();
    Step();
    EXPECT_TRUE(run.IsDone());
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_FALSE(steps[1]->GetSceneObject().ActiveSelf());
}

TEST_F(WizardControllerTest, AFailingStepShowsTheErrorAndPassesItsFailureOn) {
    engine::TaskHandle<void> run = engine::Start(wizard->Run());
    // The run is already waiting on the first step here, so the exception arrives through its
    // co_await.
    steps[0]->done.TrySetException(std::make_exception_ptr(std::runtime_error("terms refused")));
    Step();
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_TRUE(error->ActiveSelf());
    EXPECT_FALSE(steps[0]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(steps[1]->GetSceneObject().ActiveSelf()) << "the next step never runs";
    try {
        // Rethrown to check that the original exception type and text come through unchanged.
        std::rethrow_exception(run.Error());
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "terms refused");
    }
}

}  // namespace
}  // namespace game
