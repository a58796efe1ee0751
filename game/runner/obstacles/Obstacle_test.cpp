/*
 * Tests obstacles on a real track, from the template's Spawn through loading to the placed
 * instance. The fixture registers a missile and a patrol beside the obstacles its base offers, and
 * its helpers spawn on a chosen segment and read back the lanes that were filled. Random draws are
 * steered by searching for a fitting seed, so outcomes are fixed without replacing the generator.
 * Timing checks count frames, 30 of them to the second.
 */
#include "game/runner/obstacles/Obstacle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/runner/obstacles/Missile.h"
#include "game/runner/obstacles/PatrollingObstacle.h"
#include "game/runner/obstacles/SimpleBarricade.h"
#include "game/runner/track/TrackTestFixture.h"

namespace game {
namespace {

class ObstacleTest : public TrackManagerTest {
protected:
    ObstacleTest() {
        AddObstacle("Missile", "Missile");
        // Equal bounds leave the drawn sweep time no choice but 2 seconds, so the patrol's speed
        // can be checked exactly.
        AddObstacle("Patrol", "PatrollingObstacle", {{"minTime", 2.0}, {"maxTime", 2.0}});
    }

    static Obstacle& TemplateOf(const std::string& name) {
        auto source = engine::Assets::Load<engine::Template>("test/" + name);
        return *engine::Addressables::Prototype(source).GetComponent<Obstacle>();
    }

    // Spawns on the segment and runs the frames the instances take to load.
    void SpawnOn(const std::string& name, TrackSegment& segment, float t) {
        // Nobody awaits the task, so the frames stepped next are what let it finish.
        TemplateOf(name).Spawn(engine::Ref<TrackSegment>(&segment), t).Forget();
        Step(3);
    }

    static std::vector<float> LanesOn(const TrackSegment& segment) {
        std::vector<float> lanes;
        for (engine::Transform* child : segment.objectRoot->Children()) {
            if (child->GetSceneObject().GetComponent<Obstacle>() != nullptr) {
                // Rounded to hundredths so that the results can be compared for exact equality
                // with whole lane positions.
                lanes.push_back(std::round(child->Position().x * 100.0f) / 100.0f);
            }
        }
        return lanes;
    }

    // A seed whose first two draws make a barricade group of `count` from `startLane`.
    static int SeedFor(int count, int startLane) {
        for (int seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            int c = engine::Random::Range(1, 3);
            int s = engine::Random::Range(-1, 2);
            if (c == count && s == startLane) {
                return seed;
            }
        }
    }
};

// Checks the lane list by itself first, where a pair from lane 1 wraps to -1, and then the same
// pair as placed on a segment.
TEST_F(ObstacleTest, BarricadeGroupsWrapFromTheRightLaneToTheLeftOne) {
    EXPECT_EQ(SimpleBarricade::Lanes(2, 1), (std::vector<int>{1, -1}));
    EXPECT_EQ(SimpleBarricade::Lanes(2, -1), (std::vector<int>{-1, 0}));
    EXPECT_EQ(SimpleBarricade::Lanes(1, 0), (std::vector<int>{0}));

    TrackManager& track = MakeTrack();
    StartRun(track);
    TrackSegment& segment = *track.Segments()[2];
    engine::Random::InitState(SeedFor(2, 1));
    SpawnOn("Barricade", segment, 0.5f);
    std::vector<float> lanes = LanesOn(segment);
    // Sorted because the order in which the instances were attached does not matter here.
    std::sort(lanes.begin(), lanes.end());
    EXPECT_EQ(lanes, (std::vector<float>{-1.0f, 1.0f})) << "a pair from the right lands in lanes 1 and -1";
}

TEST_F(ObstacleTest, TheFirstTutorialBarricadeIsOneInTheCentreAndLaterOnesAreDrawn) {
    TrackManager& track = MakeTrack();
    track.SetIsTutorial(true);
    track.tutorialThemeData = ThemeDatabase::GetThemeData(PlayerData::instance()->themes[0]);
    StartRun(track);
    ASSERT_TRUE(track.FirstObstacle());

    TrackSegment& ahead = *track.Segments()[1];
    // This seed draws a pair, so finding two barricades shows that the tutorial rule was not
    // applied to the segment ahead.
    engine::Random::InitState(SeedFor(2, 0));
    SpawnOn("Barricade", ahead, 0.5f);
    EXPECT_EQ(LanesOn(ahead).size(), 2u) << "only the current segment gets the lesson";
    EXPECT_TRUE(track.FirstObstacle());

    TrackSegment& current = *track.CurrentSegment();
    // The seed would give a pair in lanes 1 and -1; a single barricade in lane 0 can therefore
    // only come from the tutorial rule, which also uses up the first-obstacle flag.
    engine::Random::InitState(SeedFor(2, 1));
    SpawnOn("Barricade", current, 0.5f);
    EXPECT_EQ(LanesOn(current), (std::vector<float>{0.0f}));
    EXPECT_FALSE(track.FirstObstacle());
}

TEST_F(ObstacleTest, AnInstanceThatFailsToLoadIsLoggedAndLeavesTheSlotEmpty) {
    engine::LogCapture log;
    TrackManager& track = MakeTrack();
    StartRun(track);
    // Makes the load itself fail, so Spawn gets a null instance and has to end without attaching
    // anything.
    engine::Addressables::FailKey("Wall", "lost");
    TrackSegment& segment = *track.Segments()[2];
    SpawnOn("Wall", segment, 0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unable to load obstacle Wall."), 1);
    EXPECT_TRUE(LanesOn(segment).empty());
}

TEST_F(ObstacleTest, AMissileWaitsUntilItsSegmentIsNextThenFliesAtTheRunner) {
    TrackManager& track = MakeTrack();
    StartRun(track);
    engine::Ref<TrackSegment> segment = track.Segments()[3];
    SpawnOn("Missile", *segment, 0.5f);
    // The object root already has one child, so the missile is the second, at index 1.
    ASSERT_EQ(segment->objectRoot->ChildCount(), 2u);
    auto* missile = segment->objectRoot->GetChild(1)->GetSceneObject().GetComponent<Missile>();
    ASSERT_NE(missile, nullptr);
    EXPECT_TRUE(missile->Ready());
    EXPECT_NEAR(missile->GetTransform().Forward().z, -1.0f, 1e-5f) << "it faces the runner";

    engine::Vector3 start = missile->GetTransform().Position();
    // Until its segment reaches index 1 the missile must neither launch nor drift.
    while (track.Segments()[1] != segment) {
        EXPECT_FALSE(missile->IsMoving());
        EXPECT_EQ(missile->GetTransform().Position(), start);
        Step();
    }
    EXPECT_TRUE(missile->IsMoving()) << "launched in the frame its segment became the next one";
    // The launching update does not move the missile, so these 30 frames are the whole flight: one
    // second at speed 5.
    Step(30);
    EXPECT_NEAR(missile->GetTransform().Position().z, start.z - 5.0f, 0.01f) << "5 units a second";
}

TEST_F(ObstacleTest, AMissileHoldsWhileTheTrackIsStopped) {
    TrackManager& track = MakeTrack();
    StartRun(track);
    // Stopped before spawning on the segment at index 1, so that the stopped track is the only
    // thing holding the missile back.
    track.StopMove();
    engine::Ref<TrackSegment> next = track.Segments()[1];
    SpawnOn("Missile", *next, 0.5f);
    auto* missile = next->objectRoot->GetChild(1)->GetSceneObject().GetComponent<Missile>();
    ASSERT_NE(missile, nullptr);
    Step(5);
    EXPECT_FALSE(missile->IsMoving());
    track.StartMove();
    Step();
    EXPECT_TRUE(missile->IsMoving());
}

TEST_F(ObstacleTest, APatrolSweepsToTheLeftLaneAndBackInItsDrawnTime) {
    TrackManager& track = MakeTrack();
    StartRun(track);
    // A patrol does not ask whether the track moves, and stopping it keeps the segment in place
    // for the whole measurement.
    track.StopMove();
    TrackSegment& segment = *track.Segments()[2];
    TemplateOf("Patrol").Spawn(engine::Ref<TrackSegment>(&segment), 0.5f).Forget();
    PatrollingObstacle* patrol = nullptr;
    // Steps one frame at a time to catch the patrol as it appears. One frame at 2 units a second
    // is about 0.067, which the 0.07 tolerance below allows for.
    while (patrol == nullptr) {
        Step();
        if (segment.objectRoot->ChildCount() > 1) {
            patrol = segment.objectRoot->GetChild(1)->GetSceneObject().GetComponent<PatrollingObstacle>();
        }
    }
    ASSERT_TRUE(patrol->IsPatrolling());
    float start = patrol->GetTransform().Position().x;
    EXPECT_NEAR(start, 1.0f, 0.07f) << "it starts in the right lane (and may have made one frame's move)";
    Step(15);
    EXPECT_NEAR(patrol->GetTransform().Position().x, start - 1.0f, 1e-3f) << "2 units a second";
    // With the 15 frames before, this makes 60 frames or 2 seconds: 4 units of travel, 2 to the
    // left and 2 back.
    Step(45);
    EXPECT_NEAR(patrol->GetTransform().Position().x, start, 1e-3f) << "back where it was after 2 s";

    patrol->Impacted();
    // A patrol still sweeping would be about 0.67 units away after these frames.
    Step(10);
    EXPECT_FALSE(patrol->IsPatrolling());
    EXPECT_NEAR(patrol->GetTransform().Position().x, start, 1e-3f) << "a hit stops it";
}

// With width 2 the period is 4: the value climbs to 2, returns to 0 at 4, and 5 shows the next
// round starting.
TEST(PingPongTest, RunsUpToTheWidthAndBack) {
    struct Case {
        float x;
        float expected;
    };
    for (const Case& c :
         std::vector<Case>{{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 1.0f}, {4.0f, 0.0f}, {5.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(PatrollingObstacle::PingPong(c.x, 2.0f), c.expected) << "at " << c.x;
    }
}

}  // namespace
}  // namespace game
