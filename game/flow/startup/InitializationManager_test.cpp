/*
 * Drives the whole start-up in a running engine, loading an entry scene with a chosen list of
 * steps and stepping frames until a condition holds. Scripted steps record how often they are
 * asked and become ready when a test says so, which makes the order and timing of the questions
 * visible. Results are read from the overlay, the marker object of the initial scene, the log, the
 * preferences and the recorded analytics calls.
 */
#include "game/flow/startup/InitializationManager.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "account/game/AuthenticationController.h"
#include "analytics/game/AnalyticsLoggerProvider.h"
#include "billing/game/IAPProductsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/tasks/TaskHandle.h"
#include "game/flow/PlayerData.h"
#include "game/flow/startup/StartUpTest.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "tests/support/TestHttpServer.h"  // StepUntil

namespace game::testing {
namespace {

// In frames. The time-out test takes 30 frames for one second, so this is 20 s, far beyond its 1 s
// time-out.
constexpr int kLimit = 600;

class InitializationManagerTest : public StartUpTest {
protected:
    // Frames with a breath between them, so the local services' answers arrive meanwhile.
    bool Until(const std::function<bool()>& done) {
        // Bounded by ten seconds of time, not by a number of frames as StepUntil with kLimit is;
        // false means the condition was not met.
        return testsupport::StepUntil(GetEngine(), done, std::chrono::seconds(10));
    }
};

TEST_F(InitializationManagerTest, AsksTheStepsInOrderAndStopsAtTheFirstNotReady) {
    auto first = AddScriptedStep("test/First");
    auto second = AddScriptedStep("test/Second");
    auto third = AddScriptedStep("test/Third");
    LoadEntryScene({"test/First", "test/Second", "test/Third"});
    // The first step holds AllStepsReady at index 0 through these frames, so the loop returns
    // before it reaches the second.
    Step(5);
    EXPECT_GT(first->asked, 0);
    EXPECT_EQ(second->asked, 0) << "asked only once the step before it is ready";
    EXPECT_TRUE(OverlayVisible());

    first->ready = true;
    Step(2);
    EXPECT_GT(second->asked, 0);
    EXPECT_EQ(third->asked, 0);
    second->ready = true;
    third->ready = true;
    EXPECT_TRUE(Until([] { return InitialSceneMarker() != nullptr; }));
    Step(2);
    EXPECT_FALSE(OverlayVisible()) << "the overlay goes once the initial scene is there";
    EXPECT_EQ(engine::Time::TargetFrameRate(), InitializationManager::TargetFrameRate);
}

// Offline, nothing starts until the popup's check finds the network again.
TEST_F(InitializationManagerTest, OfflineTheStartUpWaitsBehindTheInternetPopup) {
    engine::Settings::Set("network.reachability", "offline");
    auto step = AddScriptedStep("test/Ready");
    step->ready = true;
    InitializationManager& manager = LoadEntryScene({"test/Ready"});
    Step(10);
    InternetErrorPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetSceneObject().ActiveSelf());
    EXPECT_EQ(step->asked, 0);
    EXPECT_EQ(AuthenticationController::Instance(), nullptr) << "no service starts offline";

    // Retried while the setting still says offline: ConnectionRestablished must stay false, or
    // WaitUntil would end and the popup be hidden.
    popup->Retry();
    Step(70);
    EXPECT_TRUE(popup->GetSceneObject().ActiveSelf()) << "a check that finds no network changes nothing";
    engine::Settings::Set("network.reachability", "wifi");
    popup->Retry();
    EXPECT_TRUE(Until([&manager] { return manager.HasStartedGame(); }));
    EXPECT_FALSE(popup->GetSceneObject().ActiveSelf());
    EXPECT_GT(step->asked, 0);
}

// A step that never answers holds the start-up for the time-out only; the steps after it are
// still asked, and the game starts.
TEST_F(InitializationManagerTest, AStepThatNeverAnswersIsGivenUpAfterTheTimeOut) {
    // Shortens the default of 20 s. The setting is read at every pass of AllStepsReady, so it has
    // to be in place before the scene runs.
    engine::Settings::Set(InitializationManager::StepTimeoutSetting, 1.0);
    auto stuck = AddScriptedStep("test/Stuck");
    auto after = AddScriptedStep("test/After");
    after->ready = true;
    std::vector<std::string> errors;
    int handler = engine::Log::AddHandler([&errors](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.message);
        }
    });
    InitializationManager& manager = LoadEntryScene({"test/Stuck", "test/After"});
    const int frames = StepUntil([&manager] { return manager.HasStartedGame(); }, kLimit);
    engine::Log::RemoveHandler(handler);
    EXPECT_LT(frames, kLimit);
    // The clock starts at the first not-ready answer, and 1.0 s at 30 frames a second is 30
    // frames, the fewest that can pass.
    EXPECT_GE(frames, 30) << "not before the second of the time-out";
    EXPECT_TRUE(stuck->givenUp);
    EXPECT_GT(after->asked, 0);
    EXPECT_NE(InitialSceneMarker(), nullptr);
    bool logged = false;
    for (const std::string& line : errors) {
        // The message prints the time-out cut to whole seconds, so 1.0 appears as 1.
        logged = logged || line.find("ScriptedInitStep was not ready after 1 s") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// Analytics that cannot start (its device information fails here) is logged and the game
// starts all the same.
TEST_F(InitializationManagerTest, AFailedAnalyticsInitialisationStillLoadsTheInitialScene) {
    sdk::AnalyticsSdkOptions broken;
    broken.failingMethods = {"OstrelDeviceInfoExtractorPluginNorvikInterface.GetManufacturer"};
    // Installed before the entry scene loads, because StartServices begins the analytics
    // initialisation as soon as the network check passes.
    sdk::AnalyticsSdk::Install(broken);
    auto step = AddScriptedStep("test/Ready");
    step->ready = true;
    std::vector<std::string> errors;
    int handler = engine::Log::AddHandler([&errors](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.message);
        }
    });
    InitializationManager& manager = LoadEntryScene({"test/Ready"});
    const bool started = Until([&manager] { return manager.HasStartedGame(); });
    // Removed before the ASSERT, which returns from the test on failure and would leave a handler
    // writing to the dead vector.
    engine::Log::RemoveHandler(handler);
    ASSERT_TRUE(started);
    EXPECT_NE(InitialSceneMarker(), nullptr);
    bool logged = false;
    for (const std::string& line : errors) {
        logged = logged || line.find("Analytics failed to initialise") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// The profile step starts the profile's load at its first question: at once when it comes
// first, only after billing is ready when it comes after the billing step.
TEST_F(InitializationManagerTest, TheProfileLoadsWhenItsStepIsFirstAsked) {
    struct Case {
        std::vector<std::string> steps;
        bool profileBeforeBilling;
    };
    for (const Case& c : {Case{{"startup/PlayerDataInitStep", "startup/BillingInitStep"}, true},
                          Case{{"startup/BillingInitStep", "startup/PlayerDataInitStep"}, false}}) {
        SCOPED_TRACE(c.steps.front());
        InitializationManager& manager = LoadEntryScene(c.steps);
        bool sawProfileBeforeBilling = false;
        ASSERT_TRUE(Until([&] {
            IAPProductsManager* billing = IAPProductsManager::Instance();
            const bool billingReady = billing != nullptr && billing->IsReady();
            // Sampled at each check and kept once true. With billing first, AllStepsReady stops
            // there and the profile step is not asked, so it creates no profile before billing is
            // ready; with the profile first, its question creates the profile straight away.
            sawProfileBeforeBilling = sawProfileBeforeBilling || (PlayerData::instance() != nullptr && !billingReady);
            return manager.HasStartedGame();
        }));
        EXPECT_EQ(sawProfileBeforeBilling, c.profileBeforeBilling);
        ASSERT_NE(PlayerData::instance(), nullptr);
        EXPECT_TRUE(PlayerData::instance()->Fulfilled);
        // The manager outlives scene loads, so it is destroyed by hand, and billing with it; a
        // billing left ready would spoil the next case.
        engine::Destroy(manager.GetSceneObject());
        if (IAPProductsManager* billing = IAPProductsManager::Instance()) {
            engine::Destroy(billing->GetSceneObject());
        }
        Step(1);
        PlayerData::Destroy();
        // The steps keep their state in their assets: a cached profile step with _started set
        // would not call Create again after PlayerData::Destroy.
        engine::Assets::Clear();
    }
}

TEST_F(InitializationManagerTest, TheCreationDateIsWrittenOnce) {
    using namespace std::chrono;
    // One hour into day 20000: 86400 * 20000 + 3600 = 1,728,003,600 seconds, and the division in
    // Start drops the hour.
    const system_clock::time_point first{seconds(86400LL * 20000 + 3600)};
    engine::Time::SetWallClock(engine::WallClock::Fixed(first));
    auto step = AddScriptedStep("test/Ready");
    step->ready = true;
    EXPECT_EQ(InitializationManager::GetCreationDate(), 0);
    InitializationManager& manager = LoadEntryScene({"test/Ready"});
    // One frame is enough, as Start writes the date without waiting for the routine it launched.
    Step(1);
    EXPECT_EQ(InitializationManager::GetCreationDate(), 20000);
    engine::Destroy(manager.GetSceneObject());
    Step(1);

    // Three days on, a rewritten date would be 20003.
    engine::Time::SetWallClock(engine::WallClock::Fixed(first + hours(24 * 3)));
    engine::Preferences::Reload();
    LoadEntryScene({"test/Ready"});
    Step(1);
    EXPECT_EQ(InitializationManager::GetCreationDate(), 20000) << "a second start keeps the first day";
}

TEST_F(InitializationManagerTest, ASignOutReloadsTheInitialSceneUnderTheOverlayWithoutAskingTheSteps) {
    auto step = AddScriptedStep("test/Ready");
    step->ready = true;
    InitializationManager& manager = LoadEntryScene({"test/Ready"});
    ASSERT_TRUE(Until([&manager] { return manager.HasStartedGame(); }));
    engine::SceneObject* before = InitialSceneMarker();
    ASSERT_NE(before, nullptr);
    // Counted after the start-up is over, so a further question during the reload would show as a
    // higher number.
    const int asked = step->asked;
    AuthenticationController* controller = AuthenticationController::Instance();
    ASSERT_NE(controller, nullptr);

    bool overlayDuringReload = false;
    // The reference empties when the old marker is destroyed, which tells the reloaded scene's
    // marker from the one before.
    engine::Ref<engine::SceneObject> old = before;
    controller->SignOut({});
    EXPECT_TRUE(Until([&] {
        // ResetApp shows the overlay and hides it again, so its state is gathered at each check
        // and not just read at the end.
        overlayDuringReload = overlayDuringReload || OverlayVisible();
        return !old && InitialSceneMarker() != nullptr;
    })) << "the initial scene is loaded again";
    Step(2);
    EXPECT_TRUE(overlayDuringReload);
    EXPECT_FALSE(OverlayVisible());
    EXPECT_EQ(step->asked, asked) << "the steps are not asked again";
}

TEST_F(InitializationManagerTest, ANewSessionStoresItsCountryAndNoSessionChangesNothing) {
    auto step = AddScriptedStep("test/Ready");
    step->ready = true;
    InitializationManager& manager = LoadEntryScene({"test/Ready"});
    // Billing's own start-up signs in anonymously: that session's update comes first.
    ASSERT_TRUE(Until([&manager] {
        return manager.HasStartedGame() &&
               engine::Preferences::GetString(InitializationManager::LAST_COUNTRY_KEY) == "PT";
    }));
    Step(3);
    // A value the update would replace, so that an unwanted write shows up here and the later wait
    // for "PT" cannot pass on the old one.
    engine::Preferences::SetString(InitializationManager::LAST_COUNTRY_KEY, "before");
    sdk::AnalyticsSdk::ClearCalls();

    // UpdateSession returns on null before it reaches billing or ApplySession.
    manager.OnSessionChanged(nullptr);
    Step(3);
    EXPECT_EQ(engine::Preferences::GetString(InitializationManager::LAST_COUNTRY_KEY), "before");
    EXPECT_TRUE(sdk::AnalyticsSdk::CallsOf("crashlytics").empty());

    AuthenticationController* controller = AuthenticationController::Instance();
    // The update is not called directly this time: it has to come through the session event that
    // Subscribe connected.
    engine::TaskHandle<bool> login = engine::Start(controller->AnonymousLogin());
    ASSERT_TRUE(Until([&login] { return login.IsDone(); }));
    ASSERT_TRUE(login.Result());
    const std::string userId = controller->Session()->UserId();
    ASSERT_TRUE(Until([] { return engine::Preferences::GetString(InitializationManager::LAST_COUNTRY_KEY) == "PT"; }))
        << "the local services place every address in the country of their settings";
    bool crashId = false;
    for (const sdk::AnalyticsSdkCall& call : sdk::AnalyticsSdk::CallsOf("crashlytics")) {
        crashId = crashId || call.method == "SetUserId";
    }
    // The id itself reaches the crash reports scrubbed, as every text does.
    EXPECT_TRUE(crashId) << "the crash reports are told the new user";
    bool firebaseId = false;
    for (const sdk::AnalyticsSdkCall& call : sdk::AnalyticsSdk::CallsOf("firebase")) {
        firebaseId = firebaseId || (call.method == "SetUserId" && call.args.dump().find(userId) != std::string::npos);
    }
    EXPECT_TRUE(firebaseId) << "analytics knows the new user";
    EXPECT_TRUE(IAPProductsManager::Instance()->IsReady());
}

}  // namespace
}  // namespace game::testing
