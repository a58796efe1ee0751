/*
 * Drives the missions by hand against a started run: a test sets coins, multiplier, slide or jump
 * on the rig, calls the mission's Update and reads its progress. Because Update is called
 * directly, a mission advances without a frame being stepped. RunStart marks the start of another
 * run, so calling it twice on one mission shows what carries over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/character/RunnerTestSupport.h"
#include "game/runner/missions/BarrierJumpMission.h"
#include "game/runner/missions/MultiplierMission.h"
#include "game/runner/missions/PickupMission.h"
#include "game/runner/missions/SingleRunMission.h"
#include "game/runner/missions/SlidingMission.h"
#include "game/runner/obstacles/AllLaneObstacle.h"
#include "game/runner/obstacles/SimpleBarricade.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class MissionProgressTest : public testsupport::EngineTest {
protected:
    // Types are registered before the rig is built, and the run is started here so that each test
    // begins with a live runner and track.
    MissionProgressTest() {
        testing::RegisterAllTypes();
        rig = std::make_unique<testing::RunnerRig>();
        rig->StartRun();
    }

    TrackManager& Track() { return *rig->track; }

    // An obstacle box just below the runner's feet, where a jump over it passes.
    template <class T>
    engine::SceneObject& ObstacleBelow() {
        engine::SceneObject& object = engine::SceneObject::Create("Obstacle");
        object.GetTransform().SetPosition(rig->collider->GetTransform().Position() + engine::Vector3{0, -0.5f, 0});
        object.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3{1, 0.5f, 0.2f});
        object.AddComponent<T>();
        return object;
    }

    std::unique_ptr<testing::RunnerRig> rig;
};

// Two runs: 10 coins, then 5 more, then an update with nothing new give 15. RunStart sets the
// baseline back to 0, so the next run's 3 coins bring the total to 18.
TEST_F(MissionProgressTest, APickupMissionCountsOnlyNewCoinsAndKeepsEarlierRuns) {
    PickupMission mission;
    mission.RunStart(Track());
    rig->controller->m_Coins = 10;
    mission.Update(Track());
    rig->controller->m_Coins = 15;
    mission.Update(Track());
    mission.Update(Track());
    EXPECT_FLOAT_EQ(mission.progress, 15.0f);
    mission.RunStart(Track());
    rig->controller->m_Coins = 3;
    mission.Update(Track());
    EXPECT_FLOAT_EQ(mission.progress, 18.0f);
}

TEST_F(MissionProgressTest, AMultiplierMissionNeverGoesDown) {
    MultiplierMission mission;
    Track().SetMultiplier(3);
    mission.Update(Track());
    Track().SetMultiplier(2);
    mission.Update(Track());
    EXPECT_FLOAT_EQ(mission.progress, 3.0f);
}

TEST_F(MissionProgressTest, ASingleRunMissionTakesThisRunsDistanceOnly) {
    SingleRunMission mission;
    // Stands in for a longer earlier run; Update must replace it, not add to it.
    mission.progress = 500.0f;
    mission.Update(Track());
    EXPECT_FLOAT_EQ(mission.progress, Track().WorldDistance()) << "a shorter run lowers it again";
}

TEST_F(MissionProgressTest, ASlidingMissionKeepsWhatItCountedBefore) {
    SlidingMission mission;
    mission.progress = 7.0f;
    mission.RunStart(Track());
    rig->controller->Slide();
    ASSERT_TRUE(rig->controller->IsSliding());
    // No frame passes between RunStart and this update, so the distance slid is 0 and the 7 from
    // before must survive.
    mission.Update(Track());
    EXPECT_FLOAT_EQ(mission.progress, 7.0f) << "the track has not moved";
    EXPECT_FLOAT_EQ(mission.m_PreviousWorldDist, Track().WorldDistance());
}

TEST_F(MissionProgressTest, AnAllLaneBarrierCountsOncePerJumpAndOtherObstaclesNever) {
    BarrierJumpMission mission;
    mission.RunStart(Track());
    ObstacleBelow<AllLaneObstacle>();
    mission.Update(Track());
    EXPECT_FLOAT_EQ(mission.progress, 0.0f) << "only while jumping";
    rig->controller->Jump();
    ASSERT_TRUE(rig->controller->IsJumping());
    mission.Update(Track());
    // The second update in the same jump sees the same barrier again and must not raise the count
    // to 2.
    mission.Update(Track());
    EXPECT_FLOAT_EQ(mission.progress, 1.0f);

    // A fresh mission has its own record of what was counted, so the barrier that the first
    // mission already counted gives it 1 as well.
    BarrierJumpMission other;
    other.RunStart(Track());
    engine::Destroy(ObstacleBelow<SimpleBarricade>());
    Step();
    ObstacleBelow<SimpleBarricade>();
    other.Update(Track());
    EXPECT_FLOAT_EQ(other.progress, 1.0f) << "the barrier is still below; the barricade does not count";
}

}  // namespace
}  // namespace game
