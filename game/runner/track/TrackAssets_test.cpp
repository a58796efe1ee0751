// The track's own data: the themes, their segments, the obstacles and the pickups, checked
// against what a run needs of them.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Coin.h"
#include "game/runner/obstacles/Obstacle.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"
#include "game/ui/CountDownScreen.h"
#include "services/audio/AudioTypes.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// The runner as the character's controller and collider are tuned: a box 2 units high and 1
// deep on the ground, half as high while sliding, lifted 1.2 at the top of a jump.
constexpr float kRunnerHeight = 2.0f;
constexpr float kSlidingHeight = 1.0f;
constexpr float kJumpHeight = 1.2f;
constexpr float kRunnerDepth = 1.0f;
// At the slowest speed a jump covers 2 units of track.
constexpr float kJumpLength = 2.0f;

// Sets up the registered types, a scene, a fresh profile and the loaded theme table, so that each
// test can read the game's own assets. Much of this state is static and outlives a test, which is
// why the constructor resets it first and the destructor clears it again.
class TrackAssetsTest : public testsupport::EngineTest {
protected:
    TrackAssetsTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        audio::RegisterAudioTypes();
        RegisterGameTypes();
        engine::SceneManager::CreateScene("Game");
        ThemeDatabase::Reset();
        CountDownScreen::Reset();
        // Destroy comes first so that Create starts from a new profile and not from one left by an
        // earlier test.
        PlayerData::Destroy();
        PlayerData::Create();
        ThemeDatabase::LoadDatabase();
        // The theme load needs a step to end; without it the lookups for "Day" would find nothing.
        Step();
    }
    ~TrackAssetsTest() override {
        // The coin pool is static and filled by a run, so it is dropped here before the next test
        // sets up its own scene.
        Coin::coinPool.reset();
        ThemeDatabase::Reset();
        PlayerData::Destroy();
    }

    // Loads the template at an address and returns its prototype object, whose components can be
    // read without laying a track.
    static engine::SceneObject& Prototype(const std::string& address) {
        // With zero completion frames the load is done when the call returns, so no Step is
        // needed. The setting is shared, so it goes back to 1 straight after.
        engine::Addressables::SetCompletionFrames(0);
        engine::AddressableHandle load = engine::Addressables::LoadAssetAsync<engine::Template>(address);
        engine::Addressables::SetCompletionFrames(1);
        EXPECT_TRUE(load.IsDone());
        auto source = load.ResultAs<engine::Template>();
        EXPECT_NE(source, nullptr) << address;
        return engine::Addressables::Prototype(source);
    }

    // The tutorial theme is loaded by its asset path because the theme table does not hold it. The
    // checks that loop over this list therefore cover both themes.
    static std::vector<std::shared_ptr<ThemeData>> Themes() {
        return {ThemeDatabase::GetThemeData("Day"), engine::Assets::Load<ThemeData>("themes/Tutorial")};
    }
};

TEST_F(TrackAssetsTest, TheThemesHoldTheirZonesAndPickups) {
    std::shared_ptr<ThemeData> day = ThemeDatabase::GetThemeData("Day");
    ASSERT_NE(day, nullptr) << "the profile's first theme is in the table";
    EXPECT_GE(day->zones.size(), 2u);
    // A set, so a segment listed in several zones counts once: the theme needs four different
    // ones.
    std::set<std::string> segments;
    for (const ThemeZone& zone : day->zones) {
        EXPECT_GT(zone.length, 0);
        segments.insert(zone.prefabList.begin(), zone.prefabList.end());
    }
    EXPECT_GE(segments.size(), 4u);
    std::shared_ptr<ThemeData> tutorial = engine::Assets::Load<ThemeData>("themes/Tutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->zones.size(), 3u);
    // The table is filled by label, so null here shows that the tutorial theme was not picked up
    // by it.
    EXPECT_EQ(ThemeDatabase::GetThemeData("Tutorial"), nullptr) << "the tutorial is no theme to choose";
    for (const auto& theme : Themes()) {
        // ASSERT and not EXPECT, because the name of the premium template is read through this
        // pointer a few lines on.
        ASSERT_NE(theme->collectiblePrefab, nullptr);
        ASSERT_NE(theme->premiumCollectible, nullptr);
        EXPECT_FALSE(theme->cloudPrefabs.empty());
        // The object's name inside the template has to be a key of the catalogue as well, since it
        // serves as the address for making the pickup.
        EXPECT_TRUE(engine::Addressables::HasKey(theme->premiumCollectible->ObjectDocument()["name"]))
            << "premium pickups are made under their own name";
    }
}

// Walks every theme, zone, segment and obstacle address in turn. Each message carries the address,
// so a failure names the asset to mend.
TEST_F(TrackAssetsTest, EverySegmentHasAPathSlotsAndObstaclesThatSpawnUnderTheirOwnName) {
    std::set<std::string> kinds;
    for (const auto& theme : Themes()) {
        for (const ThemeZone& zone : theme->zones) {
            for (const std::string& address : zone.prefabList) {
                auto* segment = Prototype(address).GetComponent<TrackSegment>();
                ASSERT_NE(segment, nullptr) << address;
                ASSERT_TRUE(segment->pathParent) << address;
                // A path needs at least a start and an end point.
                EXPECT_GE(segment->pathParent->ChildCount(), 2u) << address;
                EXPECT_FALSE(segment->obstaclePositions.empty()) << address;
                for (const std::string& obstacle : segment->possibleObstacles) {
                    // Obstacles are listed by address, so a misspelt entry shows up here when its
                    // template fails to load.
                    engine::SceneObject& prototype = Prototype(obstacle);
                    ASSERT_NE(prototype.GetComponent<Obstacle>(), nullptr) << obstacle;
                    EXPECT_EQ(prototype.Name(), obstacle) << "instances are made under the template's name";
                    EXPECT_EQ(prototype.Layer(), 9) << obstacle;
                    // The argument true widens the search to inactive children, so a mesh that
                    // starts switched off still counts.
                    EXPECT_NE(prototype.GetComponentInChildren<engine::MeshRenderer>(true), nullptr) << obstacle;
                    kinds.insert(prototype.GetComponent<Obstacle>()->TypeName());
                }
            }
        }
    }
    // Compares the whole set: a kind that no segment uses fails the test, and so does a new kind
    // until it is added here.
    EXPECT_EQ(kinds, (std::set<std::string>{"AllLaneObstacle", "Missile", "PatrollingObstacle", "SimpleBarricade"}));
}

// Compares each obstacle's box with the runner's measures, so that the Jumpable and Slidable
// answers agree with the real shape. The address list is written out by hand; a new obstacle has
// to be added to be covered.
TEST_F(TrackAssetsTest, AJumpClearsEveryJumpableObstacleAndASlidePassesEverySlidableOne) {
    for (const char* address : {"ObstacleBarricade", "ObstacleHighBar", "ObstacleMissile", "ObstaclePatrol"}) {
        engine::SceneObject& prototype = Prototype(address);
        const auto* obstacle = prototype.GetComponent<Obstacle>();
        const auto* box = prototype.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << address;
        // The box reaches half its height either side of its centre: centre 0.5 and size 1 give a
        // bottom of 0 and a top of 1.
        float bottom = box->Center().y - box->Size().y / 2.0f;
        float top = box->Center().y + box->Size().y / 2.0f;
        EXPECT_LT(bottom, kRunnerHeight) << address << " stops a runner that does nothing";
        if (obstacle->Jumpable()) {
            // On a parabolic jump the body is above `top` over this share of the jump.
            float clearShare = std::sqrt(1.0f - top / kJumpHeight);
            // A top of 0.3 gives sqrt(1 - 0.25), about 0.87 of the jump or 1.73 units of track.
            // Less the runner's depth of 1, that leaves about 0.73 for the depth of the obstacle.
            // A top above the jump height gives NaN, and the comparison then fails.
            EXPECT_GE(clearShare * kJumpLength, box->Size().z + kRunnerDepth) << address;
        } else {
            EXPECT_GT(top, kJumpHeight) << address << " cannot be jumped";
        }
        if (obstacle->Slidable()) {
            // The gap has to be higher than the sliding runner, while the check above keeps the
            // bottom under the standing one: between 1 and 2 units.
            EXPECT_GT(bottom, kSlidingHeight) << address;
        } else {
            EXPECT_LT(bottom, kSlidingHeight) << address << " cannot be slid under";
        }
    }
}

// Runs the real manager from Begin through the countdown and on for 300 steps, then looks at what
// lies on the track.
TEST_F(TrackAssetsTest, ADayRunLaysItsTrackFromTheShippedData) {
    engine::LogCapture log;
    // The character is the runner's data; the track's own is what is under test.
    engine::Assets::AddDocument(
        "test/runner",
        {{"type", "Template"}, {"object", {{"name", "Runner"}, {"components", {{{"type", "Character"}}}}}}});
    // The address, the document key and the profile's character list have to agree, as the run
    // finds its character through them.
    engine::Addressables::AddEntry({"Characters/Runner", "test/runner", {}});
    PlayerData::instance()->characters = {"Characters/Runner"};
    engine::SceneObject& runner = engine::SceneObject::Create("Runner");
    engine::SceneObject& object = engine::SceneObject::Create("Track");
    // Inactive while the component is added and its fields are set, so the manager is not active
    // half set up.
    object.SetActive(false);
    TrackManager& track = object.AddComponent<TrackManager>();
    track.characterController = &runner;
    // A fixed seed makes the layout the same on each run of the test.
    track.SetTrackSeed(3);
    track.Begin().Forget();
    // Begin runs as a task of its own, so it is given five steps to finish loading before IsLoaded
    // is asked.
    Step(5);
    ASSERT_TRUE(track.IsLoaded());
    // The test ends the countdown itself, which lets the run go on.
    track.CountDownEnded();
    Step(300);
    EXPECT_EQ(track.CurrentTheme()->themeName, "Day");
    EXPECT_EQ(track.Segments().size(), 5u);
    int obstacles = 0;
    int coins = 0;
    for (const auto& segment : track.Segments()) {
        // Obstacles hang below the segment's objectRoot and coins directly under
        // collectibleTransform, so the two are counted in different ways.
        obstacles += static_cast<int>(segment->objectRoot->GetSceneObject().GetComponentsInChildren<Obstacle>().size());
        coins += static_cast<int>(segment->collectibleTransform->ChildCount());
    }
    // Only more than none is asked for: the exact numbers follow from the seed and the segment
    // data and would change with either.
    EXPECT_GT(obstacles, 0);
    EXPECT_GT(coins, 0);
    // The log was captured from the start of the test, so a warning or error during loading fails
    // it as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
