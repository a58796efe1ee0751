// The legal wizard as the first scene: the scripted player passes it on a fresh profile (an
// adult's birth year, the terms, ads allowed) and plays on in the game; a returning player's
// answers on record pass it without a press.

#include <gtest/gtest.h>

#include <chrono>

#include "app/tessaly/GameStart.h"
#include "app/tessaly/bot/MenuPresser.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/startup/LegalWizard.h"
#include "tests/e2e/GameSessionTest.h"

namespace tessaly::bot {
namespace {

// 9000 frames, five minutes of play at 30 frames a second: an upper bound for the wizard and the
// single run together.
constexpr int kMaxFrames = 5 * 60 * 30;

class LegalWizardSessionTest : public testsupport::GameSessionTest {
protected:
    // Starts a one-run scripted session with the wizard as its first scene. Whatever profile is on
    // disk decides the path, so a test that needs answers on record must save them before calling
    // this.
    ScriptedPlayer* StartOnTheWizard() {
        StartOptions options;
        options.seed = 5;
        options.firstScene = "LegalWizard";
        options.scriptedPlayer = true;
        options.runs = 1;
        return StartGame(options);
    }

    static bool OnTheGame() { return engine::SceneManager::GetSceneByName("main") != nullptr; }
    static bool OnTheWizard() { return engine::SceneManager::FindFirstObjectOfType<game::LegalWizard>() != nullptr; }
};

TEST_F(LegalWizardSessionTest, TheScriptedPlayerPassesTheWizardOnAFreshProfileAndPlays) {
    ScriptedPlayer* player = StartOnTheWizard();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(OnTheWizard());
    int runs = 0;
    // Subscribed before any frame is run, so the end of the run cannot be missed.
    player->RunEnded.Add([&runs](const RunReport&) { ++runs; });
    MenuPresser menus(GetEngine(), *player);
    // The player alone does not press menus: the presser is ticked once a frame through this
    // callback.
    GetEngine().RunFrames(kMaxFrames, engine::Engine::kFixedStep, [&menus] { menus.Tick(); });

    ASSERT_TRUE(OnTheGame()) << "the wizard hands over to the game";
    EXPECT_TRUE(engine::Application::IsQuitRequested()) << "the game quits after its run";
    EXPECT_EQ(runs, 1);
    const game::PlayerData& profile = *game::PlayerData::instance();
    const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(engine::Time::LocalNow()));
    EXPECT_EQ(profile.AcceptedTermsVersion(), 1);
    // Two birth years pass. In 2030, with k_AdultAge written as N, they are 2030 - N and 2029 - N;
    // the second also covers a session that crosses New Year, as today is read after the run.
    EXPECT_LE(profile.UserBirthYear(), static_cast<int>(today.year()) - MenuPresser::k_AdultAge);
    EXPECT_GE(profile.UserBirthYear(), static_cast<int>(today.year()) - MenuPresser::k_AdultAge - 1);
    EXPECT_EQ(profile.AdTargeting(), game::PlayerData::AdTargetingPreference::Allow);
}

TEST_F(LegalWizardSessionTest, AnswersOnRecordPassTheWizardWithoutAPress) {
    game::PlayerData::Create();
    game::PlayerData::instance()->SetAcceptedTermsVersion(1);
    game::PlayerData::instance()->SetUserBirthYear(1990);
    // Deny differs from the Allow that the pressed wizard leaves in the test above, so an answer
    // overwritten on the way would show in the last check.
    game::PlayerData::instance()->SetAdTargeting(game::PlayerData::AdTargetingPreference::Deny);
    ASSERT_TRUE(game::PlayerData::instance()->TrySave());
    // Dropped from memory after the save, so the session has to take the answers from the saved
    // profile rather than from this instance.
    game::PlayerData::Destroy();

    ASSERT_NE(StartOnTheWizard(), nullptr);
    // No MenuPresser exists in this test, so nothing presses the wizard's buttons; the game scene
    // must still come up in fewer than 30 steps.
    EXPECT_LT(StepUntil(OnTheGame, 30), 30);
    EXPECT_FALSE(OnTheWizard());
    EXPECT_EQ(game::PlayerData::instance()->AdTargeting(), game::PlayerData::AdTargetingPreference::Deny);
}

}  // namespace
}  // namespace tessaly::bot
