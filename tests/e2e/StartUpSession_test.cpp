// The game started as the player starts it, from "EntryPointLoading", against the local services
// in-process and every stand-in: the studio intro, the entry scene's start-up behind the loading
// overlay, then the game scene with its first state. Firebase's dependencies never become
// available here, so its step holds the start-up until the (shortened) time-out and no longer.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "account/game/AuthenticationController.h"
#include "ads/system/OQAdSystem.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/game/FirebaseManager.h"
#include "app/tessaly/GameStart.h"
#include "billing/game/IAPProductsManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTestDriver.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/startup/InitializationManager.h"
#include "game/runner/character/Coin.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/CountDownScreen.h"
#include "game/ui/LoadingScreen.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/platform/BackendPlatformSdk.h"
#include "sdk/store/StoreSdk.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestHttpServer.h"  // StepUntil

namespace tessaly {
namespace {

class StartUpSessionTest : public testsupport::EngineTest {
protected:
    StartUpSessionTest() {
        // The base constructor has just reset and reloaded the settings, so the local addresses
        // are laid over the project's own. They must be in place before a test calls StartGame().
        _server.PointSettingsHere();
        game::ThemeDatabase::Reset();
        game::CountDownScreen::Reset();
        game::PlayerData::Destroy();
        game::FirebaseManager::ResetInstance();
        analytics::AnalyticsManager::ResetInstance();
    }
    void TearDown() override {
        // The ad system and the mediation SDK are taken down first, because the base call destroys
        // the engine.
        ads::OQAdSystem::Reset();
        sdk::MediationSdk::Uninstall();
        EngineTest::TearDown();
    }
    // Runs after TearDown() has destroyed the engine but before the _server member is destroyed,
    // so the SDKs are uninstalled while the local services still exist.
    ~StartUpSessionTest() override {
        game::Coin::coinPool.reset();
        game::ThemeDatabase::Reset();
        game::PlayerData::Destroy();
        game::FirebaseManager::ResetInstance();
        analytics::AnalyticsManager::ResetInstance();
        sdk::AnalyticsSdk::Uninstall();
        sdk::StoreSdk::Uninstall();
        sdk::BackendPlatformSdk::Uninstall();
    }

    // A returning player, past the tutorial and the legal wizard, whose game opens on the menu.
    static void ReturningPlayer() {
        // Goes through the save: the profile is built, written to the test's data folder and
        // dropped from memory, so the game has to load it as it would on a real start. Call it
        // before StartGame(). The fatal assertion inside needs the function to return void.
        game::PlayerData::Create();
        game::PlayerData::instance()->tutorialDone = true;
        game::PlayerData::instance()->SetAcceptedTermsVersion(1);
        game::PlayerData::instance()->SetUserBirthYear(1990);
        game::PlayerData::instance()->SetAdTargeting(game::PlayerData::AdTargetingPreference::Allow);
        ASSERT_TRUE(game::PlayerData::instance()->TrySave());
        game::PlayerData::Destroy();
    }

    testsupport::LocalServer _server;
};

TEST_F(StartUpSessionTest, FromTheStudioIntroToTheGamesFirstStatePastAStepThatNeverAnswers) {
    // The error text looked for at the end of this test spells out this value as "3 s", so the two
    // change together. It also has to stay well under the 30 seconds allowed for the whole
    // start-up.
    engine::Settings::Set(game::InitializationManager::StepTimeoutSetting, 3.0);
    sdk::AnalyticsSdkOptions analytics = sdk::AnalyticsSdkOptions::Desktop();
    // With -1 Firebase does not become available after any number of frames, which leaves the
    // time-out as the way past its step. The options are installed before StartGame() so that the
    // start-up meets them.
    analytics.firebaseAvailableAfterFrames = -1;
    sdk::AnalyticsSdk::Install(analytics);
    std::vector<std::string> errors;
    int handler = engine::Log::AddHandler([&errors](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.message);
        }
    });

    ReturningPlayer();

    StartOptions options;
    options.seed = 5;
    StartGame(options);
    // No frame has been stepped yet: StartGame() alone must have loaded this scene, while the
    // controller must still be absent.
    ASSERT_NE(engine::SceneManager::GetSceneByName("EntryPointLoading"), nullptr) << "the player's first scene";
    EXPECT_EQ(game::AuthenticationController::Instance(), nullptr) << "the entry scene starts the services";

    bool overlayWhileWaiting = false;
    // The namespace is needed: inside a fixture the bare name finds EngineTest::StepUntil, which
    // takes a limit in frames. This one is bounded by a duration.
    const bool started = testsupport::StepUntil(
        GetEngine(),
        [&] {
            const game::LoadingScreen* overlay = game::LoadingScreen::Instance();
            // The condition doubles as a sampler. Once the overlay has been seen the flag stays
            // true, whatever later calls find; an overlay not yet created counts as not visible.
            overlayWhileWaiting = overlayWhileWaiting || (overlay != nullptr && overlay->IsVisible());
            game::GameManager* manager = game::GameManager::Instance();
            // A manager without a state is not enough, since the checks below dereference
            // TopState().
            return manager != nullptr && manager->TopState() != nullptr;
        },
        std::chrono::seconds(30));
    // Taken off before the next fatal check, whose early return would end the life of the errors
    // vector that the handler refers to.
    engine::Log::RemoveHandler(handler);
    ASSERT_TRUE(started) << "the game reaches its first state";
    EXPECT_EQ(game::GameManager::Instance()->TopState()->GetName(), "Loadout") << "the menu";
    EXPECT_TRUE(overlayWhileWaiting);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("EntryPointLoading"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("EntryPoint"), nullptr) << "the game scene replaced it";
    EXPECT_FALSE(game::LoadingScreen::Instance()->IsVisible());

    game::AuthenticationController* controller = game::AuthenticationController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->HasSession()) << "billing's start-up signed in on the local services";
    ASSERT_NE(game::IAPProductsManager::Instance(), nullptr);
    EXPECT_TRUE(game::IAPProductsManager::Instance()->IsReady());
    EXPECT_FALSE(game::FirebaseManager::Instance().IsInitialized());
    bool firebaseGivenUp = false;
    for (const std::string& line : errors) {
        // Searches within the message, so text around the phrase may change, but the step's name,
        // the wording and the 3 taken from StepTimeoutSetting may not.
        firebaseGivenUp = firebaseGivenUp || line.find("FirebaseInitStep was not ready after 3 s") != std::string::npos;
    }
    EXPECT_TRUE(firebaseGivenUp);
    EXPECT_NE(game::InitializationManager::GetCreationDate(), 0);
}

// Content broken before the menu is told on the studio's plate; the popup that told it is the
// game's one popup from then on, so the menu scene's own copy gives way to it.
TEST_F(StartUpSessionTest, AFaultBeforeTheMenuIsToldOnScreenByThePopupTheWholeGameKeeps) {
    engine::Settings::Set(game::InitializationManager::StepTimeoutSetting, 3.0);
    ReturningPlayer();
    StartOptions options;
    options.seed = 5;
    StartGame(options);
    Step();
    engine::Application::ReportFault("a test's broken content");
    Step();
    // The fault was reported between two single frames. Finding the first scene still loaded
    // proves that the popup checked next was raised before the menu existed.
    ASSERT_NE(engine::SceneManager::GetSceneByName("EntryPointLoading"), nullptr);
    EXPECT_NE(engine::UiTestDriver::Find("ErrorCanvas/ErrorPopup"), nullptr) << "told over the intro";

    ASSERT_TRUE(testsupport::StepUntil(
        GetEngine(),
        [] { return game::GameManager::Instance() != nullptr && game::GameManager::Instance()->TopState() != nullptr; },
        std::chrono::seconds(30)));
    // The count is taken one frame after the first state appears, which leaves the menu scene's
    // own popup that frame to give way.
    Step();
    int popups = 0;
    // Looks at root objects only, matched by name. The popup kept from the intro and a surviving
    // copy in the menu scene would make 2.
    auto count = [&popups](engine::Scene& scene) {
        for (engine::SceneObject* root : scene.RootObjects()) {
            popups += root->Name() == "ErrorCanvas" ? 1 : 0;
        }
    };
    // The persistent scene is counted separately from the loaded ones, so a popup that outlives
    // scene changes is not missed.
    count(engine::SceneManager::PersistentScene());
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
        count(*scene);
    }
    EXPECT_EQ(popups, 1);
    EXPECT_NE(engine::UiTestDriver::Find("ErrorCanvas/ErrorPopup"), nullptr) << "still shown over the menu";
}

}  // namespace
}  // namespace tessaly
