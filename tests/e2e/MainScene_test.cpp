// The game scene played headless by the scripted player from a fresh data folder: three runs
// through the menu, the results screen and run-again, then what they left in the profile; and
// a session in which the player takes the second chance by watching the rewarded ad.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/tessaly/GameStart.h"
#include "app/tessaly/bot/MenuPresser.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTestDriver.h"
#include "game/flow/PlayerData.h"
#include "game/runner/missions/MissionBase.h"
#include "game/runner/track/TrackManager.h"
#include "game/ui/TweenButton.h"
#include "game/ui/WaitingScreen.h"
#include "sdk/mediation/MediationPlaceholder.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/e2e/GameSessionTest.h"

namespace tessaly::bot {
namespace {

constexpr int kRuns = 3;
constexpr int kMaxFrames = kRuns * 5 * 60 * 30;
// A rank for every 300 m of the longest run.
constexpr float kRankDistance = 300.0f;

constexpr const char* kWatchAd = "HudCanvas/SecondChance/WatchAd";

// The player's thumb on the second-chance popup: once the ad button has been on screen for a
// moment, it presses it, as the menus are pressed.
class SecondChanceTaker {
public:
    explicit SecondChanceTaker(engine::Engine& engine) : _driver(engine) {}

    void Tick() {
        engine::SceneObject* button = engine::UiTestDriver::Find(kWatchAd);
        const auto* tween = button != nullptr ? button->GetComponent<game::TweenButton>() : nullptr;
        bool shown = tween != nullptr && button->ActiveInHierarchy() && tween->IsInteractable() &&
                     !game::WaitingScreen::IsVisible();
        if (!shown) {
            _shownFrames = 0;
            return;
        }
        if (++_shownFrames == MenuPresser::k_ReadingFrames && _driver.Click(kWatchAd)) {
            ++presses;
        }
    }

    int presses = 0;

private:
    engine::UiTestDriver _driver;
    int _shownFrames = 0;
};

class MainSceneTest : public testsupport::GameSessionTest {
protected:
    static bool HasMainScene() {
        return std::filesystem::exists(engine::Application::AssetsPath() / "scenes" / "main.json");
    }

    // As the executable starts a scripted session: the same seed plays the same runs.
    // `eachFrame` runs after the menus' presses, once per frame.
    void PlayRuns(std::int32_t seed, const std::function<void()>& eachFrame = {}) {
        StartOptions options;
        options.seed = seed;
        options.firstScene = "main";
        options.scriptedPlayer = true;
        options.runs = kRuns;
        ScriptedPlayer* player = StartGame(options);
        ASSERT_NE(player, nullptr);
        player->RunEnded.Add([this](const RunReport& report) { reports.push_back(report); });
        MenuPresser menus(GetEngine(), *player);
        GetEngine().RunFrames(kMaxFrames, engine::Engine::kFixedStep, [&menus, &eachFrame] {
            menus.Tick();
            if (eachFrame) {
                eachFrame();
            }
        });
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

// The player takes the second chance by watching the rewarded ad: the mediation SDK's desktop
// stand-in shows its placeholder ad, closes it, and the run goes on from where the runner fell.
TEST_F(MainSceneTest, TheScriptedPlayerTakesTheSecondChanceByWatchingTheAd) {
    SecondChanceTaker taker(GetEngine());
    int placeholderFrames = 0;
    int pausedFrames = 0;
    int secondWinds = 0;
    std::int32_t lastAttempts = 0;
    PlayRuns(7, [&] {
        taker.Tick();
        placeholderFrames += sdk::MediationPlaceholder::IsShowing() ? 1 : 0;
        pausedFrames += sdk::MediationPlaceholder::IsShowing() && engine::AudioListener::Pause() ? 1 : 0;
        if (auto* track = engine::SceneManager::FindFirstObjectOfType<game::TrackManager>()) {
            secondWinds += track->Attempts() > lastAttempts ? 1 : 0;
            lastAttempts = track->Attempts();
        }
    });
    ASSERT_TRUE(engine::Application::IsQuitRequested()) << "the game quits after its runs";
    ASSERT_GE(taker.presses, 1) << "a second chance was offered with its ad";
    EXPECT_EQ(secondWinds, taker.presses) << "every watched ad gave the second wind";
    EXPECT_GT(placeholderFrames, 2 * 30) << "the placeholder ad was on screen for its seconds";
    EXPECT_EQ(pausedFrames, placeholderFrames) << "the audio was paused while it showed";
    EXPECT_FALSE(engine::AudioListener::Pause()) << "and came back after it";
    int shows = 0;
    for (const std::string& call : sdk::MediationSdk::CallLog()) {
        shows += call == "showRewardedVideo()" ? 1 : 0;
    }
    EXPECT_EQ(shows, taker.presses);
    EXPECT_EQ(reports.size(), static_cast<std::size_t>(kRuns));
}

}  // namespace
}  // namespace tessaly::bot
