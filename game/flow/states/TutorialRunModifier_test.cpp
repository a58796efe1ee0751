/*
 * Drives a whole tutorial run through the game state and checks what the player would see of it:
 * the hint that freezes the run, the pass counter and the hand-over to a normal run. The fixture
 * builds a track of one repeated segment, and StartTutorial must run first, since it stops the
 * track and fetches the modifier. After that a test sets the runner's distance itself and steps a
 * frame, so each check falls at a known point before or after an obstacle.
 */
#include "game/flow/states/TutorialRunModifier.h"

#include <gtest/gtest.h>

#include "game/flow/states/StateTestFixture.h"

namespace game {
namespace {

class TutorialRunModifierTest : public StateFlowTest {
protected:
    TutorialRunModifierTest() {
        // Obstacles stand at 3, 6 and 9 units of a 10-unit segment; the ratios in the tests are
        // chosen around these.
        AddSegment("Segments/Tutorial", 10.0f, {{"obstaclePositions", {0.3, 0.6, 0.9}}});
        nlohmann::json zone = {{"length", 1000}, {"prefabList", {"Segments/Tutorial"}}};
        // Three equal zones, one for each tutorial step, so that finishing a step shows as a
        // change of zone only.
        SetZones(nlohmann::json::array({zone, zone, zone}));
        track->tutorialThemeData = ThemeDatabase::GetThemeData(PlayerData::instance()->themes[0]);
    }

    // A first run, held still so that tests place the runner along the segment themselves.
    void StartTutorial() {
        Build(false);
        ASSERT_EQ(Top(), "Game");
        ReachRunning();
        ASSERT_TRUE(track->IsTutorial());
        track->StopMove();
        // The cast gives null if the run started with another modifier, which the next line turns
        // into a failure.
        hook = dynamic_cast<TutorialRunModifier*>(&game->CurrentModifier());
        ASSERT_NE(hook, nullptr);
    }

    // Puts the runner at `ratio` of the current segment and runs a frame.
    void At(float ratio) {
        // The factor is the segment length given in the constructor: a ratio of 0.36 puts the
        // runner at 3.6.
        SegmentDistance(*track) = ratio * 10.0f;
        Step();
    }

    void NextSegment() {
        // Half a unit past the end of the 10-unit segment, so a move of zero distance is enough to
        // cross into the next one.
        SegmentDistance(*track) = 10.5f;
        Move(*track, 0.0f);
    }

    // The hint of the current step freezes the run; the expected move releases it.
    void AnswerHint(float ratio) {
        At(ratio);
        ASSERT_TRUE(engine::AudioListener::Pause());
        ASSERT_TRUE(controller->tutorialWaitingForValidation);
        // Clearing the flag stands in for the player's correct move; the run resumes only in the
        // frame stepped after it.
        controller->tutorialWaitingForValidation = false;
        Step();
        ASSERT_FALSE(engine::AudioListener::Pause());
    }

    std::string Counter() const { return game->tutorialValidatedObstacles->GetText(); }

    // Not owned, and null until StartTutorial has run.
    TutorialRunModifier* hook = nullptr;
};

TEST_F(TutorialRunModifierTest, HintThenThreeCleanPassesWithATouchedObstacleNotCounted) {
    StartTutorial();
    EXPECT_EQ(Counter(), "0/3");
    EXPECT_FALSE(game->wholeUI->ActiveSelf()) << "the HUD stays hidden in the tutorial";
    EXPECT_FALSE(game->pauseButton->ActiveSelf());

    // The hint is due 0.1 before the obstacle at 0.3: 0.19 is still too early, 0.21 is inside.
    At(0.19f);
    EXPECT_FALSE(engine::AudioListener::Pause()) << "more than 0.1 of a segment before the obstacle";
    At(0.21f);
    EXPECT_TRUE(game->sideSlideTuto->ActiveSelf());
    EXPECT_TRUE(controller->releaseInput[0]);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    controller->tutorialWaitingForValidation = false;
    Step();
    EXPECT_FALSE(engine::AudioListener::Pause());
    EXPECT_FALSE(game->sideSlideTuto->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "resumed without a count-down";

    At(0.34f);
    EXPECT_EQ(Counter(), "0/3") << "passed only 0.05 after the obstacle";
    At(0.36f);
    EXPECT_EQ(Counter(), "1/3");
    // The flag is set before the obstacle at 0.6 is passed. That pass clears it without counting,
    // so the one at 0.9 counts again.
    collider->SetTutorialHitObstacle(true);
    At(0.66f);
    EXPECT_EQ(Counter(), "1/3") << "a touched obstacle does not count";
    EXPECT_FALSE(collider->tutorialHitObstacle());
    At(0.96f);
    EXPECT_EQ(Counter(), "2/3");
    EXPECT_EQ(track->CurrentZone(), 0);

    // Two passes counted so far; the first obstacle of the next segment brings the third.
    NextSegment();
    At(0.36f);
    EXPECT_EQ(Counter(), "Good job!") << "the fourth pass ends the step";
    EXPECT_EQ(track->CurrentZone(), 1);
    EXPECT_FALSE(hook->CountingObstacles());
    EXPECT_FALSE(PlayerData::instance()->tutorialDone);
}

TEST_F(TutorialRunModifierTest, TheLastStepFinishesTheTutorialAndTheRunGoesOn) {
    StartTutorial();
    // Skips to the last step: two zone changes lead from zone 0 to zone 2, and the level is set by
    // hand to match.
    track->ChangeZone();
    track->ChangeZone();
    controller->currentTutorialLevel = 2;
    AnswerHint(0.25f);
    EXPECT_TRUE(controller->releaseInput[2]);
    // Three clean passes in a single segment complete the step.
    At(0.36f);
    At(0.66f);
    At(0.96f);

    // Leaving the last of the three zones wraps round to the first.
    EXPECT_EQ(track->CurrentZone(), 0);
    EXPECT_EQ(controller->currentTutorialLevel, 3);
    EXPECT_TRUE(PlayerData::instance()->tutorialDone);
    // The modifier is asked for again instead of using hook, because the run has replaced it by
    // now.
    EXPECT_EQ(dynamic_cast<TutorialRunModifier*>(&game->CurrentModifier()), nullptr);
    EXPECT_FALSE(track->IsTutorial());
    EXPECT_TRUE(game->wholeUI->ActiveSelf());
    EXPECT_EQ(Counter(), "Good job!");
    EXPECT_TRUE(game->tutorialValidatedObstacles->GetSceneObject().ActiveSelf());
    // Three seconds at 30 frames each, plus two frames of slack.
    Step(3 * 30 + 2);
    EXPECT_FALSE(game->tutorialValidatedObstacles->GetSceneObject().ActiveSelf()) << "the last message stays 3 s";

    // A new instance can know the flag only if it was written to the save.
    PlayerData::Destroy();
    PlayerData::Create();
    EXPECT_TRUE(PlayerData::instance()->tutorialDone) << "saved";
}

}  // namespace
}  // namespace game
