/*
 * Checks the fades by stepping engine frames and reading the group's alpha. The tests cover a fade
 * that needs no frame, one that runs to its end and one that is stopped on the way, and each
 * counts how often the finish handler ran.
 */
#include "foundation/ui/CanvasGroupUtils.h"

#include <gtest/gtest.h>

#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TaskHandle.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

class CanvasGroupUtilsTest : public testsupport::EngineTest {
protected:
    CanvasGroupUtilsTest() {
        engine::RegisterEngineTypes();
        group = &engine::SceneObject::Create("Group").AddComponent<engine::CanvasGroup>();
    }
    engine::CanvasGroup* group = nullptr;
};

TEST_F(CanvasGroupUtilsTest, AFadeWithoutADurationEndsAtOnce) {
    // With elapsed at 0 the loop condition is false for both values, so the division by the
    // duration is never reached.
    for (float duration : {0.0f, -1.0f}) {
        int finished = 0;
        group->SetAlpha(0.3f);
        engine::TaskHandle<void> fade = engine::Start(CanvasGroupUtils::FadeOut(group, duration, [&finished] { ++finished; }));
        EXPECT_TRUE(fade.IsDone());
        EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(CanvasGroupUtilsTest, AFadeEasesFrameByFrameAndCallsItsHandlerAtTheEnd) {
    int finished = 0;
    engine::TaskHandle<void> fade = engine::Start(CanvasGroupUtils::FadeIn(group, 1.0f, [&finished] { ++finished; }));
    // The first alpha is written on starting, before any frame is awaited.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    Step(15);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.05f) << "half way, the eased curve is at its middle";
    Step(5);
    // A lower bound instead of an exact value, so the test does not depend on exact frame timing.
    EXPECT_GT(group->Alpha(), CanvasGroupUtils::Ease(0.6f) - 0.01f);
    EXPECT_EQ(finished, 0);
    StepUntil([&fade] { return fade.IsDone(); }, 30);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(finished, 1);
    // 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(CanvasGroupUtils::Ease(0.25f), 0.15625f);
}

TEST_F(CanvasGroupUtilsTest, AStoppedFadeLeavesTheAlphaAndSkipsTheHandler) {
    int finished = 0;
    // Started on the group itself, so that its StopAllRoutines below reaches the fade.
    group->StartRoutine(CanvasGroupUtils::Fade(group, 1.0f, 0.0f, 1.0f, [&finished] { ++finished; }));
    Step(10);
    const float held = group->Alpha();
    group->StopAllRoutines();
    // Together with the 10 steps before, enough frames for the fade to have finished had it still
    // been running.
    Step(40);
    EXPECT_FLOAT_EQ(group->Alpha(), held);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace foundation
