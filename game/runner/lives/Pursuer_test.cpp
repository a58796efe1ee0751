/*
 * Checks the chaser's states, music stages and delayed movement against a runner rig whose
 * collider the tests move by hand. Frames advance through Step, and the body's x tells which
 * recorded sample was replayed. The timing tests count on 1/30 s frames and the delay of 0.15 s.
 */
#include "game/runner/lives/Pursuer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/scene/SceneObject.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/lives/RunBalance.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using Stage = Pursuer::BGMStage;

class PursuerTest : public testsupport::EngineTest {
protected:
    PursuerTest() {
        testing::RegisterAllTypes();
        rig = std::make_unique<testing::RunnerRig>();
        rig->StartRun();
        auto balance = std::make_shared<RunBalance>();
        balance->_startingLife = 3;
        balance->_maxLives = 3;
        // Starting at the maximum means no regeneration begins, so the frames a test steps pay no
        // lives back.
        rig->controller->LifeController.Init([] { return 0.0f; }, balance);
        engine::SceneObject& object = engine::SceneObject::Create("Pursuer");
        body = &engine::SceneObject::Create("Body", &object.GetTransform());
        pursuer = &object.AddComponent<Pursuer>();
        pursuer->_character = body;
        // At 1/30 s a frame this allows 3.3 units a step, more than the tests move the runner, so
        // the body reaches its goal within one frame.
        pursuer->laneChangeSpeed = 100.0f;
        pursuer->Init(rig->track);
    }

    float BodyX() const { return body->GetTransform().LocalPosition().x; }
    void MoveRunnerTo(float x) { rig->collider->GetTransform().SetLocalPosition(engine::Vector3{x, 0, 0}); }

    std::unique_ptr<testing::RunnerRig> rig;
    engine::SceneObject* body = nullptr;
    Pursuer* pursuer = nullptr;
};

TEST(PursuerStagesTest, EachStateHasItsMusicStage) {
    EXPECT_EQ(Pursuer::StageOf(PursuerStates::WarmUp), Stage::Normal);
    EXPECT_EQ(Pursuer::StageOf(PursuerStates::Pursuing), Stage::Normal);
    EXPECT_EQ(Pursuer::StageOf(PursuerStates::LastHit), Stage::Glitch);
    EXPECT_EQ(Pursuer::StageOf(PursuerStates::GameOver), Stage::GameOver);
    EXPECT_EQ(Pursuer::StageOf(static_cast<PursuerStates>(7)), std::nullopt);
}

TEST_F(PursuerTest, TheStateFollowsTheRunAndTheMusicFollowsEveryFrame) {
    pursuer->WarmUp();
    // A step is needed before the stage is checked, since Update sets it; the state itself changes
    // at once.
    Step();
    EXPECT_EQ(pursuer->MusicStage(), Stage::Normal);
    pursuer->LastHit();
    Step();
    EXPECT_EQ(pursuer->State(), PursuerStates::LastHit);
    EXPECT_EQ(pursuer->MusicStage(), Stage::Glitch);
    pursuer->Regenerated(2);
    EXPECT_EQ(pursuer->State(), PursuerStates::Pursuing);
    pursuer->GameOver();
    Step();
    EXPECT_EQ(pursuer->MusicStage(), Stage::GameOver);
    pursuer->SecondWind(1);
    EXPECT_EQ(pursuer->State(), PursuerStates::LastHit);
    pursuer->SecondWind(3);
    EXPECT_EQ(pursuer->State(), PursuerStates::Pursuing);
}

TEST_F(PursuerTest, TheChaserReplaysTheRunnersSidewaysPathAFewFramesLate) {
    pursuer->WarmUp();
    pursuer->Begin();
    // 0.15 s of recording at 1/30 s a frame: the chaser starts replaying after five frames.
    Step(5);
    EXPECT_EQ(pursuer->QueuedSamples(), 5u);
    MoveRunnerTo(1.0f);
    // These five frames push samples at 1 while popping the five recorded at 0; the eleventh frame
    // pops the first sample at 1.
    Step(5);
    EXPECT_FLOAT_EQ(BodyX(), 0.0f) << "still replaying what was recorded before the move";
    Step();
    EXPECT_FLOAT_EQ(BodyX(), 1.0f);
}

TEST_F(PursuerTest, OnceTheLivesAreGoneTheChaserHeadsStraightForTheRunner) {
    pursuer->Begin();
    // Five frames fill the queue and the sixth replays, leaving five old samples at 0 that must be
    // dropped for the body to reach -1 in the next frame.
    Step(6);
    rig->controller->LifeController.OnHit(true);
    MoveRunnerTo(-1.0f);
    Step();
    EXPECT_FLOAT_EQ(BodyX(), -1.0f);
}

TEST_F(PursuerTest, WarmingUpWaitsAndPutsTheChaserBack) {
    body->GetTransform().SetLocalPosition(engine::Vector3{2, 0, 0});
    pursuer->WarmUp();
    MoveRunnerTo(1.0f);
    // Update returns before recording in this state, so the runner's move leaves no trace.
    Step(20);
    EXPECT_FLOAT_EQ(BodyX(), 0.0f);
    EXPECT_EQ(pursuer->QueuedSamples(), 0u);
}

}  // namespace
}  // namespace game
