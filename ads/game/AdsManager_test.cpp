// The ads manager's start-up on the mediation SDK's stand-in: the consent it forwards from the
// profile and the stored country, and the ad events that reach the analytics SDK.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/game/AdsGameTestFixture.h"
#include "ads/game/FallibleRewardedAdListener.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/game/AnalyticsStartUp.h"
#include "analytics/game/CrashReportManager.h"
#include "analytics/game/FirebaseManager.h"
#include "engine/io/Preferences.h"
#include "foundation/MainThreadRunner.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace game {
namespace {

using sdk::LoadAnswer;
using sdk::MediationSdk;

class AdsManagerTest : public AdsGameTest {
protected:
    // The last call of the stand-in's log that starts so, "" without one.
    static std::string LastCall(const std::string& start) {
        std::string found;
        for (const std::string& line : MediationSdk::CallLog()) {
            // rfind with position 0 can match only at the very start of the line, so this is a
            // prefix test. A call that merely contains the text further on does not count.
            if (line.rfind(start, 0) == 0) {
                // There is no early exit, so a later match replaces an earlier one and the value
                // sent last is the one compared.
                found = line;
            }
        }
        return found;
    }
};

// One profile and country with the two values the SDK must receive. childDirected is text because
// the log shows the metadata value as a quoted string, while consent is logged as a bare true or
// false.
struct ConsentCase {
    const char* name;
    int birthYear;
    PlayerData::AdTargetingPreference targeting;
    const char* country;
    bool consent;
    const char* childDirected;
};

// Consent needs both a player who allows targeting and an age that the country accepts. With the
// clock in 2024, birth year 2009 gives 2024 - 2009 = 15: too young for "de", old enough for "dk".
// A birth year of 0 counts as a child, not as a very old adult.
TEST_F(AdsManagerTest, ConsentComesFromTheProfileAndTheStoredCountry) {
    using Targeting = PlayerData::AdTargetingPreference;
    // The fixture's clock stands in 2024.
    const ConsentCase cases[] = {
        {"adult who allows", 1990, Targeting::Allow, "pt", true, "false"},
        {"adult who denies", 1990, Targeting::Deny, "pt", false, "false"},
        {"fifteen in a country of sixteen", 2009, Targeting::Allow, "de", false, "true"},
        {"fifteen in a country of thirteen", 2009, Targeting::Allow, "dk", true, "false"},
        {"no birth year recorded", 0, Targeting::Allow, "pt", false, "true"},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Birth year, targeting and country are all written before StartAds, because the consent
        // calls checked below are made during the start.
        PlayerData::instance()->SetUserBirthYear(c.birthYear);
        PlayerData::instance()->SetAdTargeting(c.targeting);
        engine::Preferences::SetString(AdsManager::UserCountryKey, c.country);
        StartAds();
        EXPECT_EQ(LastCall("setConsent("), std::string("setConsent(") + (c.consent ? "true" : "false") + ")");
        EXPECT_EQ(LastCall("setMetaData(\"is_child_directed\""),
                  std::string("setMetaData(\"is_child_directed\", \"") + c.childDirected + "\")");
        // The count is one in each pass although the loop starts the manager five times, so it has
        // to cover the current start alone.
        EXPECT_EQ(SdkCalls("init"), 1);
        EXPECT_EQ(SdkCalls("setUserId"), 1) << "the user id reaches the SDK before it starts";
        // Each case ends with its manager destroyed and one frame run, so that the next StartAds
        // does not meet a service left by this one.
        engine::Destroy(adsManager->GetSceneObject());
        AdFrames(1);
        EXPECT_EQ(ads::OQAdSystem::Service(), nullptr) << "the manager's service goes with it";
    }
}

class AdEventsTest : public AdsGameTest {
protected:
    AdEventsTest() {
        analytics::AnalyticsManager::ResetInstance();
        FirebaseManager::ResetInstance();
        foundation::MainThreadRunner::Install();
        foundation::MainThreadRunner::Setup();
        sdk::AnalyticsSdk::Install();
        InstallAnalyticsLoggers();
    }
    // Undoes the constructor's installs and resets both singletons again, so no logger of this
    // test is left in them for the next one.
    ~AdEventsTest() override {
        // The loggers' start-up installed the crash reporter's log handler too.
        CrashReportManager::Uninstall();
        sdk::AnalyticsSdk::Uninstall();
        analytics::AnalyticsManager::ResetInstance();
        FirebaseManager::ResetInstance();
    }

    // The backend logger's events, parameters by name.
    static std::vector<std::pair<std::string, nlohmann::json>> Events() {
        // Rebuilt from the SDK's call log on every use, so a caller that waits for an event sees
        // it as soon as it is logged.
        std::vector<std::pair<std::string, nlohmann::json>> events;
        for (const sdk::AnalyticsSdkCall& call : sdk::AnalyticsSdk::CallsOf("backend")) {
            if (call.method == "LogEvent") {
                events.emplace_back(call.args.at("event").get<std::string>(), call.args.at("parameters"));
            }
        }
        return events;
    }
    // Keeps the order of the log: the front is the first such event and back() the latest. The
    // result is empty when the event was never sent.
    static std::vector<nlohmann::json> Named(const std::string& name) {
        std::vector<nlohmann::json> found;
        for (auto& [event, parameters] : Events()) {
            if (event == name) {
                found.push_back(parameters);
            }
        }
        return found;
    }
};

TEST_F(AdEventsTest, AShownRewardedAdAndALoadFailureSendTheirEvents) {
    // Only the interstitial gets the queued no-fill. The rewarded ad keeps the default answer, so
    // one start yields both a shown ad and a load error.
    StartAds({}, [] { MediationSdk::QueueLoad(sdk::MediationFormat::Interstitial, LoadAnswer::NoFill(2)); });
    bool answered = false;
    ads::OQAdSystem::ShowAd(adForCoins,
                            std::make_shared<FallibleRewardedAdListener>([&answered](AdResponse) { answered = true; }));
    ASSERT_TRUE(AdFramesUntil([&answered] { return answered; }));
    // The listener answers at the reward, which can come before the close, so the test runs on for
    // the close event. The result is not checked here, since the loop over the event names below
    // reports a missing "ad_closed".
    AdFramesUntil([] { return !Named("ad_closed").empty(); }, 300);
    std::string names;
    for (auto& [event, parameters] : Events()) {
        names += event + " ";
    }
    // Any later failure prints the names of all events sent so far.
    SCOPED_TRACE(names);

    std::vector<nlohmann::json> impressions = Named("ad_impression");
    ASSERT_EQ(impressions.size(), 1U);
    const nlohmann::json& p = impressions[0];
    EXPECT_EQ(p.at("location"), "results_bonus_coins");
    EXPECT_EQ(p.at("adType"), "Rewarded");
    EXPECT_EQ(p.at("adProvider"), "IronSourceSdk");
    EXPECT_EQ(p.at("adNetwork"), "desktop_standin");
    EXPECT_EQ(p.at("publisherRevenue"), "Double:0.01");
    EXPECT_EQ(p.at("precision"), "BID");
    EXPECT_TRUE(p.contains("opportunityId"));
    EXPECT_EQ(p.size(), Named("ad_clicked").back().size() + 2) << "the impression adds the revenue and its precision";
    // Checks presence only: neither the order nor the number of these events is fixed.
    for (const char* name : {"ad_request", "ad_cache_completed", "ad_clicked", "ad_closed"}) {
        EXPECT_FALSE(Named(name).empty()) << name;
    }
    EXPECT_EQ(Named("ad_closed").back().at("location"), "results_bonus_coins");
    EXPECT_TRUE(Named("ad_fallback").empty());

    std::vector<nlohmann::json> errors = Named("ad_error");
    ASSERT_FALSE(errors.empty()) << "the interstitial's no-fill";
    const nlohmann::json& e = errors[0];
    EXPECT_EQ(e.at("location"), "results_interstitial");
    EXPECT_EQ(e.at("errorType"), "AdError");
    // Only the type prefix is compared, so the number of retries may vary without breaking the
    // test.
    EXPECT_EQ(e.at("retries").get<std::string>().rfind("Integer:", 0), 0U);
    EXPECT_EQ(e.at("errorCode"), "509");
    EXPECT_EQ(e.at("errorMessage"), "No ads to show");
    EXPECT_EQ(e.at("latencyMillis"), "Long:-1");
    EXPECT_EQ(e.at("creativeId"), "");
}

}  // namespace
}  // namespace game
