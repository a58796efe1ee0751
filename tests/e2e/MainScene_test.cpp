// The game scene played headless by the scripted player from a fresh data folder: three runs
// through the menu, the results screen and run-again, then what they left in the profile.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ads/system/OQAdSystem.h"
#include "app/tessaly/GameStart.h"
#include "app/tessaly/bot/MenuPresser.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Coin.h"
#include "game/runner/missions/MissionBase.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/CountDownScreen.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/support/EngineFixture.h"

namespace tessaly::bot {
namespace {

constexpr int kRuns = 3;
constexpr int kMaxFrames = kRuns * 5 * 60 * 30;
// A rank for every 300 m of the longest run.
constexpr float kRankDistance = 300.0f;

class MainSceneTest : public testsupport::EngineTest {
protected:
    MainSceneTest() {
        game::ThemeDatabase::Reset();
        game::CountDownScreen::Reset();
        game::PlayerData::Destroy();
    }
    // Before the engine goes: the mediation stand-in's worker may still be reporting.
    void TearDown() override {
        ads::OQAdSystem::Reset();
        sdk::MediationSdk::Uninstall();
        EngineTest::TearDown();
    }
    ~MainSceneTest() override {
        game::Coin::coinPool.reset();
        game::ThemeDatabase::Reset();
        game::PlayerData::Destroy();
    }

    static bool HasMainScene() {
        return std::filesystem::exists(engine::Application::AssetsPath() / "scenes" / "main.json");
    }

    // As the executable starts a scripted session: the same seed plays the same runs.
    void PlayRuns(std::int32_t seed) {
        StartOptions options;
        options.seed = seed;
        options.firstScene = "main";
        options.scriptedPlayer = true;
        options.runs = kRuns;
        ScriptedPlayer* player = StartGame(options);
        ASSERT_NE(player, nullptr);
        player->RunEnded.Add([this](const RunReport& report) { reports.push_back(report); });
        MenuPresser menus(GetEngine(), *player);
        GetEngine().RunFrames(kMaxFrames, engine::Engine::kFixedStep, [&menus] { menus.Tick(); });
    }

    std::vector<RunReport> reports;
};

TEST_F(MainSceneTest, ThreeRunsLeaveTheirCoinsMissionsAndRankInACleanSave) {
    ASSERT_TRUE(HasMainScene()) << "the game scene is missing from the assets";
    PlayRuns(7);
    ASSERT_TRUE(engine::Application::IsQuitRequested()) << "the game quits after its runs";
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kRuns));
    std::int32_t coins = 0;
    float longest = 0.0f;
    for (const RunReport& report : reports) {
        coins += report.coins;
        longest = std::max(longest, report.distance);
    }
    game::PlayerData* profile = game::PlayerData::instance();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->wallet.Coins(), coins);
    EXPECT_EQ(profile->rank, static_cast<std::int32_t>(longest / kRankDistance));
    EXPECT_TRUE(std::any_of(profile->missions.begin(), profile->missions.end(),
                            [](const auto& mission) { return mission && mission->progress > 0.0f; }))
        << "runs move the missions on";

    std::ifstream file(DataDir() / "save.bin", std::ios::binary);
    ASSERT_TRUE(file.good());
    unsigned char version[4] = {};
    file.read(reinterpret_cast<char*>(version), sizeof version);
    EXPECT_EQ(version[0] | version[1] << 8 | version[2] << 16 | version[3] << 24, game::PlayerData::FormatVersion);

    game::PlayerData::Destroy();
    game::PlayerData::Create();
    EXPECT_EQ(game::PlayerData::instance()->wallet.Coins(), coins) << "the save holds the wallet";
    EXPECT_EQ(game::PlayerData::instance()->rank, static_cast<std::int32_t>(longest / kRankDistance));
}

}  // namespace
}  // namespace tessaly::bot
