/*
 * Plays short runs on small made-up templates and checks what the generator lays: safe opening
 * segments, pickup spacing, zone order and the repeatability of a seed. The fixture registers the
 * templates; a test that plays a run names its zones with SetZones before it makes and starts a
 * track, then steps frames and reads the live segments. Journal listens to the creation event
 * instead, so it also keeps segments that are gone when the test looks. The free-lane search and
 * the chance formulas are called directly, without a run.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/obstacles/Obstacle.h"
#include "game/runner/track/TrackTestFixture.h"

namespace game {
namespace {

class TrackGenerationTest : public TrackManagerTest {
protected:
    // Slots has one fixed obstacle position, halfway along its 20 units, so a test can compute
    // where the wall stands. Random offers two obstacles and flipping, which gives two seeds
    // something to differ in. A and B are bare 10-unit pieces.
    TrackGenerationTest() {
        AddSegment("Segments/Slots", 20.0f, {{"possibleObstacles", {"Wall"}}, {"obstaclePositions", {0.5}}});
        AddSegment("Segments/Random", 20.0f,
                   {{"possibleObstacles", {"Barricade", "Wall"}},
                    {"obstaclePositions", {0.3, 0.7}},
                    {"_supportsFlipping", true}});
        AddSegment("Segments/A", 10.0f);
        AddSegment("Segments/B", 10.0f);
    }

    // Grows in step with createdAt, so one index means the same segment in both.
    std::vector<std::string> created;
    // The distance run when the segment was created, not the place where it stands.
    std::vector<float> createdAt;

    // Call it before the run starts, or the first segments go unrecorded. A second journalled
    // track appends to the same vectors unless they are cleared in between.
    void Journal(TrackManager& track) {
        track.NewSegmentCreated.Add([this, &track](TrackSegment& segment) {
            created.push_back(segment.GetSceneObject().Name());
            createdAt.push_back(track.WorldDistance());
        });
    }

    static int ObstaclesOn(const TrackSegment& segment) {
        return static_cast<int>(segment.objectRoot->GetSceneObject().GetComponentsInChildren<Obstacle>().size());
    }
    // Counts all children of the collectible root. A premium is not among them, as it hangs
    // directly under the segment.
    static int CoinsOn(const TrackSegment& segment) {
        return static_cast<int>(segment.collectibleTransform->ChildCount());
    }

    // Every segment, obstacle and coin of the live track, with where it stands.
    static std::string Describe(const TrackManager& track) {
        std::ostringstream out;
        for (const auto& segment : track.Segments()) {
            // The x scale is written beside the position, so two tracks that differ in it alone do
            // not compare equal.
            engine::Vector3 p = segment->GetTransform().Position();
            out << segment->GetSceneObject().Name() << " " << p.x << "," << p.z << " x"
                << segment->GetTransform().LocalScale().x << ":";
            for (engine::Transform* child : segment->objectRoot->Children()) {
                engine::Vector3 c = child->Position();
                out << " " << child->GetSceneObject().Name() << "@" << c.x << "," << c.z;
            }
            for (engine::Transform* coin : segment->collectibleTransform->Children()) {
                out << " coin@" << coin->Position().x << "," << coin->Position().z;
            }
            out << "\n";
        }
        return out.str();
    }

    // The default layer is the one the free-lane mask selects, 1 << 9. The box reaches 0.1 to each
    // side of its centre.
    void Block(engine::Vector3 at, int layer = 9) {
        engine::SceneObject& blocker = engine::SceneObject::Create("Blocker");
        blocker.SetLayer(layer);
        blocker.GetTransform().SetPosition(at);
        blocker.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    }
};

TEST_F(TrackGenerationTest, TheFirstTwoSegmentsAreSafeAndATutorialLaysNoCollectibles) {
    SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", {"Segments/Slots"}}}}));
    TrackManager& track = MakeTrack();
    StartRun(track);
    Step(3);
    const auto& segments = track.Segments();
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(ObstaclesOn(*segments[0]) + CoinsOn(*segments[0]), 0);
    EXPECT_EQ(ObstaclesOn(*segments[1]) + CoinsOn(*segments[1]), 0);
    // Index 2 is the first segment after the two safe ones, and Slots has a single obstacle
    // position, so exactly one wall is due.
    EXPECT_EQ(ObstaclesOn(*segments[2]), 1);
    EXPECT_GT(CoinsOn(*segments[2]), 0);
    track.End();
    Step();

    TrackManager& tutorial = MakeTrack();
    tutorial.SetIsTutorial(true);
    tutorial.tutorialThemeData = ThemeDatabase::GetThemeData(PlayerData::instance()->themes[0]);
    StartRun(tutorial);
    Step(3);
    EXPECT_EQ(ObstaclesOn(*tutorial.Segments()[0]), 1) << "no safe segments in the tutorial";
    for (const auto& segment : tutorial.Segments()) {
        EXPECT_EQ(CoinsOn(*segment), 0);
    }
}

TEST_F(TrackGenerationTest, CollectiblesStandEveryFiveAndAHalfUnitsAndNeverWhereEveryLaneIsBlocked) {
    SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", {"Segments/Slots"}}}}));
    TrackManager& track = MakeTrack();
    StartRun(track);
    Step(3);
    const TrackSegment& segment = *track.Segments()[2];
    // Two 20-unit segments lie before this one, so coin positions are measured from its own entry.
    float entry = segment.GetTransform().Position().z;
    // The wall at 10 units blocks every lane within the test radius of the point at 11.
    std::vector<float> expected{0.0f, 5.5f, 16.5f};
    ASSERT_EQ(CoinsOn(segment), 3);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        engine::Vector3 coin = segment.collectibleTransform->GetChild(i)->Position();
        EXPECT_NEAR(coin.z - entry, expected[i], 1e-4f);
        // A lane offset of 1 puts the three lanes at x -1, 0 and 1; the test leaves open which of
        // them a coin takes.
        EXPECT_TRUE(coin.x == -1.0f || coin.x == 0.0f || coin.x == 1.0f) << coin.x;
    }
}

TEST_F(TrackGenerationTest, AZoneNeverRepeatsATemplateAndTheNextZoneBeginsByDistanceRun) {
    SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", {"Segments/A", "Segments/B"}}}}));
    TrackManager& pair = MakeTrack();
    Journal(pair);
    StartRun(pair);
    // Ten seconds at 30 frames a second: the speed goes from 5 to 7, which covers about 60 units,
    // or six segments passed on top of the first five.
    Step(300);
    ASSERT_GT(created.size(), 8u);
    for (std::size_t i = 1; i < created.size(); ++i) {
        EXPECT_NE(created[i], created[i - 1]) << "at segment " << i;
    }
    pair.End();
    Step();

    created.clear();
    createdAt.clear();
    // The five segments laid at the start make 50 units, far more than the zone's 15, so a zone
    // measured by track placed would already change among them. In 120 frames the runner covers
    // about 21 units, enough to cross 15.
    SetZones(nlohmann::json::array(
        {{{"length", 15}, {"prefabList", {"Segments/A"}}}, {{"length", 1000}, {"prefabList", {"Segments/B"}}}}));
    TrackManager& zones = MakeTrack();
    Journal(zones);
    StartRun(zones);
    Step(120);
    auto firstB = std::find(created.begin(), created.end(), "Segments/B");
    // Has to stop the test on a miss, because the index taken from the end iterator would lie
    // outside createdAt.
    ASSERT_NE(firstB, created.end());
    std::size_t at = static_cast<std::size_t>(firstB - created.begin());
    EXPECT_GT(at, 4u) << "the five segments placed before moving are all of the first zone";
    EXPECT_GT(createdAt[at], 15.0f) << "the zone ends by distance run, not by track placed";
    EXPECT_TRUE(std::all_of(firstB, created.end(), [](const std::string& n) { return n == "Segments/B"; }));
}

TEST_F(TrackGenerationTest, TheFreeLaneSearchStartsAtTheCurrentLaneAndWraps) {
    TrackManager& track = MakeTrack();
    // Lanes are 1 apart and a blocker's near face is 0.9 from the next lane. A radius of 0.3
    // therefore sees one lane, where the default of 1 would also see its neighbours.
    track.spawnCheckRadius = 0.3f;
    struct Case {
        std::vector<int> blocked;
        int start;
        int expected;
    };
    float z = 0.0f;
    // With lanes 1 and 2 blocked and a start at 1, the search tries 1, then 2, then wraps to 0.
    // With all three blocked it gives -1.
    for (const Case& c : std::vector<Case>{{{}, 1, 1}, {{1}, 1, 2}, {{1, 2}, 1, 0}, {{2}, 2, 0}, {{0, 1, 2}, 0, -1}}) {
        // Each case gets its own stretch of track, so blockers of earlier cases stay out of reach.
        z += 10.0f;
        for (int lane : c.blocked) {
            Block({static_cast<float>(lane - 1), 0.0f, z});
        }
        Step();
        EXPECT_EQ(FindFreeLane(track, c.start, {0, 0, z}), c.expected) << "case at z " << z;
    }
    Block({0.0f, 0.0f, 100.0f}, 8);
    Step();
    EXPECT_EQ(FindFreeLane(track, 1, {0, 0, 100.0f}), 1) << "only the obstacle layer blocks";
}

TEST_F(TrackGenerationTest, PickupChancesGrowWithWholeSecondsSinceTheLastOne) {
    struct Case {
        float seconds;
        float powerup;
        float premium;
    };
    // Seconds are cut to whole ones, then scaled by 0.0005 for a power-up and 0.00001 for a
    // premium, and capped at 1: 3.7 counts as 3 and gives 0.0015 and 0.00003.
    for (const Case& c : std::vector<Case>{{0.9f, 0.0f, 0.0f},
                                           {3.7f, 0.0015f, 0.00003f},
                                           {1999.9f, 0.9995f, 0.01999f},
                                           {2000.0f, 1.0f, 0.02f},
                                           {100000.0f, 1.0f, 1.0f},
                                           {500000.0f, 1.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(TrackManager::PowerupChance(c.seconds), c.powerup) << c.seconds;
        EXPECT_FLOAT_EQ(TrackManager::PremiumChance(c.seconds), c.premium) << c.seconds;
    }
}

TEST_F(TrackGenerationTest, ACertainPremiumChancePlacesOnePremiumPerSegmentAndResetsItsClock) {
    SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", {"Segments/A"}}}}));
    TrackManager& track = MakeTrack();
    StartingSafeSegments(track) = 0;
    // 200000 * 0.00001 is 2, capped to 1, so the point at 0 is sure to get a premium. That resets
    // the clock, and the point at 5.5 then has chance 0.
    TimeSinceLastPremium(track) = 200000.0f;
    StartRun(track);
    Step(3);
    int premiums = 0;
    for (engine::Transform* child : track.Segments()[0]->GetTransform().Children()) {
        premiums += child->GetSceneObject().Name() == "PremiumCoin" ? 1 : 0;
    }
    EXPECT_EQ(premiums, 1) << "the chance drops to 0 for the rest of the segment";
    EXPECT_LT(TimeSinceLastPremium(track), 1.0f);
}

TEST_F(TrackGenerationTest, TheSameSeedPlacesTheSameTrack) {
    SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", {"Segments/Random", "Segments/Slots"}}}}));
    // Each play ends its run before the next begins, so the descriptions come from separate tracks
    // that share nothing but the seed.
    auto play = [this](int seed) {
        TrackManager& track = MakeTrack(seed);
        StartRun(track);
        Step(150);
        std::string description = Describe(track);
        track.End();
        Step();
        return description;
    };
    std::string first = play(1234);
    EXPECT_EQ(play(1234), first);
    std::string other = play(4321);
    EXPECT_NE(other, first);
    // Without this, two descriptions that hold no pickups could match and prove little.
    EXPECT_NE(first.find("coin@"), std::string::npos);
    EXPECT_NE((first + other).find("Barricade@"), std::string::npos) << "drawn obstacles take part";
}

}  // namespace
}  // namespace game
