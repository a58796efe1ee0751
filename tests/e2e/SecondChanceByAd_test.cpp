// The game scene played headless by the scripted player, which takes the second chance by
// watching the rewarded ad: the mediation SDK's desktop stand-in shows its placeholder ad,
// closes it, and the run goes on from where the runner fell.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ads/system/OQAdSystem.h"
#include "app/tessaly/GameStart.h"
#include "app/tessaly/bot/MenuPresser.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTestDriver.h"
#include "game/flow/PlayerData.h"
#include "game/runner/character/Coin.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/runner/track/TrackManager.h"
#include "game/ui/CountDownScreen.h"
#include "game/ui/TweenButton.h"
#include "game/ui/WaitingScreen.h"
#include "sdk/mediation/MediationPlaceholder.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/support/EngineFixture.h"

namespace tessaly::bot {
namespace {

constexpr int kRuns = 3;
// Comes to 3 * 5 * 60 * 30 = 27000 frames. A session that needs more ends without its quit request
// and fails the first check after the loop.
constexpr int kMaxFrames = kRuns * 5 * 60 * 30;
constexpr const char* kWatchAd = "HudCanvas/SecondChance/WatchAd";

// The player's thumb on the second-chance popup: once the ad button has been on screen for a
// moment, it presses it, as the menus are pressed.
class SecondChanceTaker {
public:
    explicit SecondChanceTaker(engine::Engine& engine) : _driver(engine) {}

    void Tick() {
        engine::SceneObject* button = engine::UiTestDriver::Find(kWatchAd);
        const auto* tween = button != nullptr ? button->GetComponent<game::TweenButton>() : nullptr;
        // A non-null tween implies that the button was found, so the order of these checks is what
        // allows button to be dereferenced. An open waiting screen counts as not shown.
        bool shown = tween != nullptr && button->ActiveInHierarchy() && tween->IsInteractable() &&
                     !game::WaitingScreen::IsVisible();
        if (!shown) {
            // Each appearance of the popup is counted from zero. Without the reset the count would
            // stay past k_ReadingFrames, the equality below would not match again, and a later
            // popup would go unpressed.
            _shownFrames = 0;
            return;
        }
        // Equality, not "at least", gives one click attempt per appearance: the count runs on past
        // the mark while the button stays up. A click that returns false is not counted and is not
        // tried again until the button has gone and come back.
        if (++_shownFrames == MenuPresser::k_ReadingFrames && _driver.Click(kWatchAd)) {
            ++presses;
        }
    }

    int presses = 0;

private:
    engine::UiTestDriver _driver;
    int _shownFrames = 0;
};

// The databases, the profile and the coin pool are static and would carry over from one test to
// the next, so they are cleared on both sides of the test. The destructor does its part after
// TearDown() has already destroyed the engine.
class SecondChanceByAdTest : public testsupport::EngineTest {
protected:
    SecondChanceByAdTest() {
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
    ~SecondChanceByAdTest() override {
        game::Coin::coinPool.reset();
        game::ThemeDatabase::Reset();
        game::PlayerData::Destroy();
    }
};

TEST_F(SecondChanceByAdTest, TheScriptedPlayerWatchesTheAdAndRunsOn) {
    StartOptions options;
    options.seed = 7;
    options.firstScene = "main";
    options.scriptedPlayer = true;
    options.runs = kRuns;
    ScriptedPlayer* player = StartGame(options);
    ASSERT_NE(player, nullptr);
    std::vector<RunReport> reports;
    player->RunEnded.Add([&reports](const RunReport& report) { reports.push_back(report); });
    MenuPresser menus(GetEngine(), *player);
    SecondChanceTaker taker(GetEngine());
    int placeholderFrames = 0;
    int pausedFrames = 0;
    int secondWinds = 0;
    std::int32_t lastAttempts = 0;
    GetEngine().RunFrames(kMaxFrames, engine::Engine::kFixedStep, [&] {
        menus.Tick();
        taker.Tick();
        placeholderFrames += sdk::MediationPlaceholder::IsShowing() ? 1 : 0;
        // Counts a subset of the frames counted above, so equal totals at the end mean that the
        // audio was paused on every frame that showed the ad.
        pausedFrames += sdk::MediationPlaceholder::IsShowing() && engine::AudioListener::Pause() ? 1 : 0;
        if (auto* track = engine::SceneManager::FindFirstObjectOfType<game::TrackManager>()) {
            // Only a rise between two frames counts as a second wind. A fall merely lowers the
            // baseline: attempts seen as 0, 1, 0, 1 give two.
            if (track->Attempts() > lastAttempts) {
                ++secondWinds;
            }
            lastAttempts = track->Attempts();
        }
    });
    // RunFrames can also end by using up kMaxFrames, so the quit request is what tells a finished
    // session from a stuck one.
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
    // Together with the check on secondWinds, this ties one press to one video shown and one
    // attempt gained.
    EXPECT_EQ(shows, taker.presses);
    EXPECT_EQ(reports.size(), static_cast<std::size_t>(kRuns));
}

}  // namespace
}  // namespace tessaly::bot
