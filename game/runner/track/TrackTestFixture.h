#pragma once
// Shared by the track's tests: an engine with the game's types, a profile whose character and
// theme are catalogued test templates, straight segment templates along +z, obstacle and coin
// templates, and a track manager that tests drive frame by frame. The fixture is the track
// manager's friend, so tests can set up and read the run's inner counters through it.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>  // documents

#include "engine/assets/Addressables.h"
#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Coin.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"
#include "game/ui/CountDownScreen.h"
#include "tests/support/EngineFixture.h"

namespace game {

class TrackManagerTest : public testsupport::EngineTest {
protected:
    static constexpr const char* kCharacter = "Characters/Runner";

    TrackManagerTest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        engine::SceneManager::CreateScene("Game");
        ThemeDatabase::Reset();
        CountDownScreen::Reset();
        PlayerData::Destroy();
        PlayerData::Create();
        PlayerData::instance()->characters = {kCharacter};
        PlayerData::instance()->usedCharacter = 0;
        PlayerData::instance()->usedTheme = 0;
        AddAddressable(
            kCharacter, "test/runner",
            {{"type", "Template"}, {"object", {{"name", "Runner"}, {"components", {{{"type", "Character"}}}}}}});
        AddAddressable("Coin", "test/coin", {{"type", "Template"}, {"object", {{"name", "Coin"}, {"layer", 8}}}});
        AddAddressable("PremiumCoin", "test/premium",
                       {{"type", "Template"}, {"object", {{"name", "PremiumCoin"}, {"layer", 8}}}});
        AddSegment("Segments/Straight", 10.0f);
        AddObstacle("Barricade", "SimpleBarricade");
        AddObstacle("Wall", "AllLaneObstacle");
        SetZones(nlohmann::json::array({{{"length", 1000}, {"prefabList", {"Segments/Straight"}}}}));
    }
    ~TrackManagerTest() override {
        Coin::coinPool.reset();
        ThemeDatabase::Reset();
        PlayerData::Destroy();
    }

    // A straight segment from z = 0 to z = length, with the given obstacle slots.
    static void AddSegment(const std::string& address, float length, nlohmann::json fields = nlohmann::json::object()) {
        fields["pathParent"] = {{"ref", "path"}};
        nlohmann::json path = {
            {"id", "path"},
            {"name", "Path"},
            {"children",
             {{{"name", "Entry"}, {"position", {0, 0, 0}}}, {{"name", "Exit"}, {"position", {0, 0, length}}}}}};
        nlohmann::json object = {
            {"name", address}, {"components", {{{"type", "TrackSegment"}, {"fields", fields}}}}, {"children", {path}}};
        AddAddressable(address, "test/" + address, {{"type", "Template"}, {"object", object}});
    }

    // An obstacle of one lane's width on the obstacle layer, catalogued under its own name.
    static void AddObstacle(const std::string& name, const std::string& kind,
                            nlohmann::json fields = nlohmann::json::object()) {
        nlohmann::json collider = {{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {0.8, 1, 0.5}}}}};
        nlohmann::json obstacle = {{"type", kind}, {"fields", std::move(fields)}};
        nlohmann::json object = {{"name", name}, {"layer", 9}, {"components", {obstacle, collider}}};
        AddAddressable(name, "test/" + name, {{"type", "Template"}, {"object", object}});
    }

    // A new theme with these zones, loaded into the theme table and chosen in the profile.
    void SetZones(nlohmann::json zones) {
        std::string name = "Test" + std::to_string(++_themes);
        nlohmann::json fields = {{"themeName", name},
                                 {"zones", std::move(zones)},
                                 {"collectiblePrefab", "test/coin"},
                                 {"premiumCollectible", "test/premium"},
                                 {"fogColor", {0.5, 0.6, 0.7}}};
        AddAddressable("Themes/" + name, "test/theme" + name, {{"type", "ThemeData"}, {"fields", fields}},
                       {ThemeDatabase::kLabel});
        PlayerData::instance()->themes = {name};
        ThemeDatabase::Reset();
        ThemeDatabase::LoadDatabase();
        Step();
    }

    TrackManager& MakeTrack(int seed = 42) {
        engine::SceneObject& runner = engine::SceneObject::Create("Runner");
        runner.SetActive(false);
        engine::SceneObject& object = engine::SceneObject::Create("Track");
        object.SetActive(false);
        TrackManager& track = object.AddComponent<TrackManager>();
        track.characterController = &runner;
        track.SetTrackSeed(seed);
        return track;
    }

    // Run start, the count-down and the release; the track moves from the next frame on.
    void StartRun(TrackManager& track) {
        track.Begin().Forget();
        for (int frame = 0; frame < 10 && !(track.IsLoaded() && track.Segments().size() >= 5); ++frame) {
            Step();
        }
        ASSERT_TRUE(track.IsLoaded());
        track.CountDownEnded();
        Step();
        ASSERT_TRUE(track.IsMoving());
    }

    int _themes = 0;

    static float& ScoreAccum(TrackManager& t) { return t.m_ScoreAccum; }
    static float& SegmentDistance(TrackManager& t) { return t._currentSegmentDistance; }
    static float& WorldDistance(TrackManager& t) { return t._worldDistance; }
    static float& TimeSincePowerup(TrackManager& t) { return t.m_TimeSincePowerup; }
    static float& TimeSinceLastPremium(TrackManager& t) { return t.m_TimeSinceLastPremium; }
    static std::int32_t& SpawnedSegments(TrackManager& t) { return t._spawnedSegments; }
    static std::int32_t& StartingSafeSegments(TrackManager& t) { return t._startingSafeSegments; }
    static const std::vector<engine::Ref<TrackSegment>>& PastSegments(TrackManager& t) { return t.m_PastSegments; }
    static void Move(TrackManager& t, float deltaTime) { t.Move(deltaTime); }
    static void UpdateMultiplier(TrackManager& t) { t.UpdateMultiplier(); }
    static int FindFreeLane(TrackManager& t, int lane, engine::Vector3 point) {
        return t.FindFreeLane(lane, point, engine::Quaternion::Identity());
    }
};

}  // namespace game
