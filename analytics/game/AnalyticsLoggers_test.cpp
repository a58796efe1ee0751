// The game's loggers with the analytics SDK stand-ins: Firebase readiness and its time-out, the
// held Firebase events, the provider's default parameters, crash-report forwarding and a broken
// bridge.
#include <gtest/gtest.h>

#include <stdexcept>

#include "analytics/AnalyticsManager.h"
#include "analytics/events/AccountEvents.h"
#include "analytics/events/EngagementEvents.h"
#include "analytics/game/AnalyticsLoggerProvider.h"
#include "analytics/game/AnalyticsStartUp.h"
#include "analytics/game/CrashReportManager.h"
#include "analytics/game/DeathEvent.h"
#include "analytics/game/FirebaseAnalyticsLogger.h"
#include "analytics/game/FirebaseManager.h"
#include "billing/ZtCoreBillingManager.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskHandle.h"
#include "foundation/MainThreadRunner.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using sdk::AnalyticsSdk;
using sdk::AnalyticsSdkOptions;

class AnalyticsLoggersTest : public testsupport::EngineTest {
protected:
    AnalyticsLoggersTest() {
        analytics::AnalyticsManager::ResetInstance();
        FirebaseManager::ResetInstance();
        foundation::MainThreadRunner::Install();
        engine::SceneManager::CreateScene("Game");
        foundation::MainThreadRunner::Setup();
    }
    ~AnalyticsLoggersTest() override {
        CrashReportManager::Uninstall();
        AnalyticsSdk::Uninstall();
        analytics::AnalyticsManager::ResetInstance();
        FirebaseManager::ResetInstance();
        AnalyticsLoggerProvider::SetUserSession("", false);
    }

    std::vector<std::string> Names(const std::string& service) {
        std::vector<std::string> names;
        for (const sdk::AnalyticsSdkCall& call : AnalyticsSdk::CallsOf(service)) {
            if (call.method == "LogEvent") {
                names.push_back(service == "backend" ? call.args.at("event").get<std::string>()
                                                     : call.args.at(0).get<std::string>());
            }
        }
        return names;
    }

    static std::shared_ptr<analytics::BaseAnalyticsEvent> Death() {
        return std::make_shared<DeathEvent>("Rook", "Barrier", 12, 0, 3400, 250.5F, "run-1", "Bridge");
    }
};

TEST_F(AnalyticsLoggersTest, FirebaseThatNeverAnswersIsGivenUpAfterTheTimeOut) {
    engine::Settings::Set("analytics.firebase_ready_timeout_seconds", 1.0);
    AnalyticsSdkOptions options;
    options.firebaseAvailableAfterFrames = -1;
    AnalyticsSdk::Install(options);
    std::vector<std::string> errors;
    int handler = engine::Log::AddHandler([&errors](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error && e.tag == "FirebaseManager") {
            errors.push_back(e.message);
        }
    });
    engine::TaskHandle<bool> ready = engine::Start(FirebaseManager::Instance().WaitUntilReady());
    FirebaseManager::Instance().Initialize().Forget();
    Step(20);
    EXPECT_FALSE(ready.IsDone());
    EXPECT_GE(StepUntil([&ready] { return ready.IsDone(); }, 200), 1);
    engine::Log::RemoveHandler(handler);
    ASSERT_TRUE(ready.IsDone());
    EXPECT_FALSE(ready.Result());
    EXPECT_FALSE(FirebaseManager::Instance().IsInitialized());
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("going on without Firebase"), std::string::npos);
}

TEST_F(AnalyticsLoggersTest, FirebaseReadyAfterSomeFramesAndAFailedCheckStaysOff) {
    AnalyticsSdkOptions options;
    options.firebaseAvailableAfterFrames = 5;
    AnalyticsSdk::Install(options);
    engine::TaskHandle<bool> ready = engine::Start(FirebaseManager::Instance().WaitUntilReady());
    FirebaseManager::Instance().Initialize().Forget();
    StepUntil([&ready] { return ready.IsDone(); }, 30);
    ASSERT_TRUE(ready.IsDone());
    EXPECT_TRUE(ready.Result());

    FirebaseManager::ResetInstance();
    AnalyticsSdkOptions broken;
    broken.failingMethods = {"FirebaseAnalyticsNorvikInterface.CheckAndFixDependencies"};
    AnalyticsSdk::Install(broken);
    FirebaseManager::Instance().Initialize().Forget();
    Step(2);
    EXPECT_TRUE(FirebaseManager::Instance().HasFinished());
    EXPECT_FALSE(FirebaseManager::Instance().IsInitialized());
}

TEST_F(AnalyticsLoggersTest, EventsHeldForFirebaseGoOutBeforeTheFirstAfterItIsReady) {
    AnalyticsSdkOptions options;
    options.firebaseAvailableAfterFrames = 10;
    AnalyticsSdk::Install(options);
    FirebaseAnalyticsLogger logger;
    analytics::ParameterMap defaults;
    auto first = std::make_shared<analytics::OpenEvent>(false);
    logger.Track(*first, defaults);
    logger.Track(*Death(), defaults);
    EXPECT_TRUE(Names("firebase").empty());
    EXPECT_EQ(logger.HeldCount(), 2U);

    FirebaseManager::Instance().Initialize().Forget();
    StepUntil([] { return FirebaseManager::Instance().HasFinished(); }, 30);
    logger.Track(*std::make_shared<analytics::SignOutEvent>(), defaults);
    EXPECT_EQ(Names("firebase"), (std::vector<std::string>{"open", "death", "sign_out"}));
    EXPECT_EQ(logger.HeldCount(), 0U);
}

TEST_F(AnalyticsLoggersTest, EveryEventReachesBothLoggersWithTheGamesDefaults) {
    AnalyticsSdk::Install();
    Death()->Send();
    InstallAnalyticsLoggers();
    AnalyticsLoggerProvider::SetUserSession("user-42", true);
    StepUntil([this] { return Names("backend").size() == 1; }, 100);
    std::make_shared<analytics::OpenEvent>(true)->Send();
    StepUntil([this] { return Names("firebase").size() == 2; }, 100);

    std::vector<sdk::AnalyticsSdkCall> backend = AnalyticsSdk::CallsOf("backend");
    ASSERT_EQ(Names("backend"), (std::vector<std::string>{"death", "open"}));
    const nlohmann::json& p = backend.front().args.at("parameters");
    EXPECT_EQ(p.at("score"), "Integer:3400");
    EXPECT_EQ(p.at("worldDistance"), "Double:250.5");
    EXPECT_EQ(p.at("userId"), "user-42");
    EXPECT_EQ(p.at("isLoggedIn"), "Boolean:True");
    EXPECT_EQ(p.at("sourceAppMarket"), "googleplay");
    EXPECT_EQ(p.at("mediaNetwork"), "none");
    EXPECT_EQ(p.at("appLocale"), "br");
    EXPECT_EQ(p.at("activeSubscriptionSku"), "");
    EXPECT_EQ(p.at("activeSubscriptionPeriod"), "Integer:-1");
    EXPECT_EQ(p.at("userGroup"), "local");
    EXPECT_EQ(p.at("deviceType"), "phone");
    for (const char* absent : {"deviceId", "subscriptionStatus", "progressionLevel", "numberOfFriendsInRoom"}) {
        EXPECT_FALSE(p.contains(absent)) << absent;
    }
    EXPECT_EQ(Names("firebase"), (std::vector<std::string>{"death", "open"}));

    AnalyticsLoggerProvider provider;
    provider.Init().Forget();
    EXPECT_EQ(provider.GetDefaultEventsRevision().count(analytics::DefaultEventsTypes::OpenEvent), 0U);
    EXPECT_EQ(provider.GetDefaultEventsRevision().size(), 30U);
    EXPECT_TRUE(provider.GetDefaultParameters().count("deviceId"));
}

// The provider keeps its default parameters between events: each value must still be the one
// of the moment of delivery, whatever changed since the last event and whatever the loggers did
// to the map they were handed.
TEST_F(AnalyticsLoggersTest, KeptDefaultParametersAreNeverSentStale) {
    AnalyticsSdk::Install();
    AnalyticsLoggerProvider provider;
    provider.Init().Forget();
    analytics::ParameterMap first = provider.GetDefaultParameters();
    EXPECT_EQ(first.at("userId"), "");
    EXPECT_EQ(first.at("isLoggedIn"), "Boolean:False");
    const analytics::ParameterValue deviceId = first.at("deviceId");
    first.erase("deviceId");  // as the backend logger does
    first["userId"] = "written by a logger";

    const std::string longId = "a-user-id-far-longer-than-any-small-text-0123456789";
    AnalyticsLoggerProvider::SetUserSession(longId, true);
    analytics::ParameterMap second = provider.GetDefaultParameters();
    EXPECT_EQ(second.at("userId"), longId);
    EXPECT_EQ(second.at("isLoggedIn"), "Boolean:True");
    EXPECT_EQ(second.at("deviceId"), deviceId);

    const int purchases = billing::ZtCoreBillingManager::CumulativePurchases();
    billing::ZtCoreBillingManager::UpdateCumulativePurchases();
    provider.GetAppInfo()->SetCurrentScreen("shop");
    provider.GetAppInfo()->CustomDefaultParameters() = {{"extra", "x"}, {"userId", "custom"}, {"platform", "custom"}};
    analytics::ParameterMap third = provider.GetDefaultParameters();
    EXPECT_EQ(third.at("cumulativePurchases"), "Integer:" + std::to_string(purchases + 1));
    EXPECT_EQ(third.at("currentScreen"), "shop");
    EXPECT_EQ(third.at("extra"), "x");
    EXPECT_EQ(third.at("userId"), "custom");          // a custom parameter replaces the app's value
    EXPECT_EQ(third.at("platform"), second.at("platform"));  // and the device's replaces it

    provider.GetAppInfo()->CustomDefaultParameters().clear();
    AnalyticsLoggerProvider::SetUserSession("", false);
    analytics::ParameterMap fourth = provider.GetDefaultParameters();
    EXPECT_EQ(fourth.count("extra"), 0U);
    EXPECT_EQ(fourth.at("userId"), "");
    EXPECT_EQ(fourth.at("isLoggedIn"), "Boolean:False");
    second.erase("userId");
    second.erase("isLoggedIn");
    second.erase("cumulativePurchases");
    second.erase("currentScreen");
    for (const auto& [key, value] : second) {
        EXPECT_EQ(fourth.at(key), value) << key;
    }
    EXPECT_EQ(fourth.size(), second.size() + 4);
}

TEST_F(AnalyticsLoggersTest, ABrokenBackendBridgeIsLoggedAndFirebaseStillGetsTheEvent) {
    AnalyticsSdkOptions options;
    options.failingMethods = {"OstrelLoggerPluginNorvikInterface.LogEvent"};
    AnalyticsSdk::Install(options);
    InstallAnalyticsLoggers();
    StepUntil([] { return FirebaseManager::Instance().IsInitialized(); }, 30);
    Death()->Send();
    std::make_shared<analytics::OpenEvent>(true)->Send();
    StepUntil([this] { return Names("firebase").size() == 2; }, 100);
    EXPECT_EQ(Names("firebase"), (std::vector<std::string>{"death", "open"}));
    EXPECT_TRUE(Names("backend").empty());
}

TEST_F(AnalyticsLoggersTest, UserIdReachesFirebaseAndTheBackend) {
    AnalyticsSdk::Install();
    AnalyticsLoggerProvider::SetUserId("user-7");
    ASSERT_EQ(AnalyticsSdk::CallsOf("firebase").size(), 1U);
    EXPECT_EQ(AnalyticsSdk::CallsOf("firebase")[0].method, "SetUserId");
    ASSERT_EQ(AnalyticsSdk::CallsOf("backend").size(), 1U);
    EXPECT_EQ(AnalyticsSdk::CallsOf("backend")[0].method, "UpdateUserId");
    EXPECT_EQ(AnalyticsSdk::CallsOf("backend")[0].args, (nlohmann::json{"user-7"}));
}

TEST_F(AnalyticsLoggersTest, ExceptionsReachTheCrashReporterOncePerStackTraceAndScrubbed) {
    AnalyticsSdk::Install();
    CrashReportManager::Install();
    engine::Log::Error("token=abc123 failed for jo.doe@example.com", "Account");
    engine::Log::Error("token=abc123 failed for jo.doe@example.com", "Account");
    engine::Log::Warning("a warning is not reported", "Account");
    engine::Log::Error("B", "Other");
    engine::Log::Error("token=abc123 failed for jo.doe@example.com", "Account");
    std::vector<sdk::AnalyticsSdkCall> crash = AnalyticsSdk::CallsOf("crashlytics");
    ASSERT_EQ(crash.size(), 6U);
    for (const sdk::AnalyticsSdkCall& call : crash) {
        std::string text = call.args.at(0).get<std::string>();
        EXPECT_EQ(text.find("abc123"), std::string::npos) << text;
        EXPECT_EQ(text.find("example.com"), std::string::npos) << text;
    }
    EXPECT_EQ(crash[1].method, "RecordException");
    EXPECT_EQ(crash[1].args.at(0), "[Account] token=<redacted> failed for <email>");
    EXPECT_EQ(crash[0].args.at(0).get<std::string>().rfind("[ApplicationManager] HandleException - Condition: ", 0), 0U);
}

TEST(CrashReportScrub, CredentialsNeverSurvive) {
    struct Case {
        const char* text;
        const char* scrubbed;
    };
    for (const Case& c : {
             Case{"Authorization: Bearer eyJhbGciOi.eyJzdWIiOiIx.c2lnbmF0dXJl", "Authorization: Bearer <token>"},
             Case{R"({"authToken":"s3cr3t","user":"x"})", R"({"authToken":"<redacted>","user":"x"})"},
             Case{"password = hunter2; next", "password = <redacted>; next"},
             Case{"mail a.b+c@mail.example.org now", "mail <email> now"},
             Case{"id 0123456789abcdef0123456789abcdef here", "id <token> here"},
             Case{"plain text stays", "plain text stays"},
         }) {
        EXPECT_EQ(CrashReportManager::Scrub(c.text), c.scrubbed) << c.text;
    }
}

}  // namespace
}  // namespace game
