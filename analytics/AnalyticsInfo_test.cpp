/*
 * Checks the app and platform records on their own, then the default parameters merged from both.
 * The record tests cover lower-casing, the subscription rule, the creation time and the
 * connectivity captured at construction. The merge test feeds a provider from a fake whose records
 * it can swap, which shows both the precedence of the sources and the failures when something is
 * absent. Clock and reachability are set through static engine calls, so a test sets the values it
 * depends on before building a record.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "analytics/AnalyticsAppInfo.h"
#include "analytics/AnalyticsPlatformInfo.h"
#include "analytics/DefaultParametersProvider.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace analytics {
namespace {

using Market = AnalyticsAppInfo::MarketType;
using DeviceType = foundation::DeviceInfoUtils::DeviceTypeEnum;

// Mixed-case arguments make lower-casing visible, and "ignored" sits in the createdAt position,
// whose value the constructor discards.
AnalyticsAppInfo App(bool subscribed, const std::string& sku = "Gold.Monthly", int period = 30) {
    return AnalyticsAppInfo("Menu", "Shop", Market::GooglePlay, "User-42", 3, "None", subscribed, sku, period,
                            "1.0.0-RC", "BR", true, "ignored", "Local", "Active", 7, 2);
}

// Plays both provider roles with one object. It hands out whatever the public fields hold at the
// time of the call, so a test can change a record after Init.
class Providers : public IAnalyticsAppInfoProvider, public IAnalyticsPlatformInfoProvider {
public:
    engine::Task<void> Init() override { co_return; }
    std::shared_ptr<AnalyticsAppInfo> GetAppInfo() override { return app; }
    RevisionTable GetDefaultEventsRevision() override { return {{DefaultEventsTypes::SignInEvent, 3}}; }
    std::shared_ptr<const AnalyticsPlatformInfo> GetPlatformInfo() override { return platform; }

    // Both records are null until a test fills them.
    std::shared_ptr<AnalyticsAppInfo> app;
    std::shared_ptr<const AnalyticsPlatformInfo> platform;
};

using testsupport::EngineTest;

TEST_F(EngineTest, TheAppRecordLowerCasesItsTextsAndKeepsTheSkuOnlyWhileSubscribed) {
    AnalyticsAppInfo app = App(false);
    EXPECT_EQ(app.CurrentScreen(), "menu");
    EXPECT_EQ(app.SourceAppMarket(), "googleplay");
    EXPECT_EQ(app.UserId(), "user-42");
    EXPECT_EQ(app.MediaNetwork(), "none");
    EXPECT_EQ(app.AppVersion(), "1.0.0-rc");
    EXPECT_EQ(app.AppLocale(), "br");
    // The user group and subscription status keep their case, unlike the texts above.
    EXPECT_EQ(app.UserGroup(), "Local");
    EXPECT_EQ(app.SubscriptionStatus(), "Active");
    EXPECT_EQ(app.ActiveSubscriptionSku(), "");
    EXPECT_EQ(app.ActiveSubscriptionPeriod(), -1);
    // The setter applies the same rule as the constructor: without a subscription the new sku is
    // dropped.
    app.SetActiveSubscriptionSku("Late");
    EXPECT_EQ(app.ActiveSubscriptionSku(), "");

    AnalyticsAppInfo subscribed = App(true);
    EXPECT_EQ(subscribed.ActiveSubscriptionSku(), "gold.monthly");
    EXPECT_EQ(subscribed.ActiveSubscriptionPeriod(), 30);
    EXPECT_EQ(AnalyticsAppInfo::MarketName(Market::AppleStore), "applestore");
    // Lower-casing must reach beyond ASCII, so an accented capital is converted too.
    EXPECT_EQ(AnalyticsAppInfo("ÉCRAN", "", Market::Unknown, "", 0, "", false, "", 0, "", "", false, "", "", "", 0, 0)
                  .CurrentScreen(),
              "écran");
}

TEST_F(EngineTest, CreatedAtIsTheLocalTimeOfConstruction) {
    using namespace std::chrono;
    sys_days day = year{2024} / March / 9;
    // The clock is fixed at 13:05:07 UTC with an offset of -10800 seconds, so local time is
    // 10:05:07. Month comes before day in the text.
    engine::Time::SetWallClock(engine::WallClock::Fixed(day + hours{13} + minutes{5} + seconds{7}, -3 * 3600));
    EXPECT_EQ(App(false).CreatedAt(), "03/09/2024 10:05:07");
    // One second later a new record must show the new time, so the text cannot be cached between
    // constructions.
    engine::Time::SetWallClock(engine::WallClock::Fixed(day + hours{13} + minutes{5} + seconds{8}, -3 * 3600));
    EXPECT_EQ(App(false).CreatedAt(), "03/09/2024 10:05:08");
    // The fixed clock would otherwise stay in force after this test.
    engine::Time::SetWallClock(engine::WallClock::System());
}

TEST_F(EngineTest, ThePlatformRecordKeepsTheConnectivityOfItsConstruction) {
    engine::Settings::Set("network.reachability", "offline");
    AnalyticsPlatformInfo platform(DeviceType::Phone, "ID-1", "America/Sao_Paulo", "Samsung", "pt-BR", "Android",
                                   "Android OS", "13 QP1A");
    // Changed after construction: the existing record must still say offline, while the one built
    // at the end reads wifi.
    engine::Settings::Set("network.reachability", "wifi");
    EXPECT_EQ(platform.InternetStatus(), "offline");
    EXPECT_EQ(platform.DeviceType(), "phone");
    EXPECT_EQ(platform.DeviceId(), "id-1");
    EXPECT_EQ(platform.TimeZone(), "america/sao_paulo");
    EXPECT_EQ(platform.SystemLocale(), "pt-br");
    EXPECT_EQ(platform.SystemOsVersion(), "13 qp1a");
    EXPECT_EQ(AnalyticsPlatformInfo(DeviceType::Tablet, "", "", "", "", "", "", "").InternetStatus(), "wifi");
}

TEST_F(EngineTest, DefaultParametersComeFromBothRecordsWithTheDeviceWinning) {
    auto providers = std::make_shared<Providers>();
    providers->app = std::make_shared<AnalyticsAppInfo>(App(false));
    // One key clashes with the platform record, one with the app record and one is new, so each
    // precedence case is covered.
    providers->app->CustomDefaultParameters() = {{"platform", "custom"}, {"userId", "custom-user"}, {"extra", "x"}};
    providers->platform = std::make_shared<AnalyticsPlatformInfo>(DeviceType::Phone, "Device", "UTC", "Maker", "en-US",
                                                                  "Android", "Android", "13");
    DefaultParametersProvider provider;
    // Before Init the parameters cannot be built and the call throws, whereas the revision table
    // is simply empty.
    EXPECT_THROW(provider.GetDefaultParameters(), std::logic_error);
    EXPECT_TRUE(provider.GetDefaultEventsRevision().empty());
    provider.Init(providers, providers);

    ParameterMap map = provider.GetDefaultParameters();
    // Two of the three custom entries reuse standard keys, so only "extra" raises the count from
    // 25 to 26.
    EXPECT_EQ(map.size(), 26U);  // the 25 keys and the custom one
    // The device's value beats the custom one here, while the custom userId on the next line beats
    // the app's "user-42".
    EXPECT_EQ(map.at("platform"), "android");
    EXPECT_EQ(map.at("userId"), "custom-user");
    EXPECT_EQ(map.at("extra"), "x");
    EXPECT_EQ(map.at("cumulativePurchases"), "Integer:3");
    // The app record was built without a subscription, so the period of 30 passed by the helper
    // became -1.
    EXPECT_EQ(map.at("activeSubscriptionPeriod"), "Integer:-1");
    EXPECT_EQ(map.at("isLoggedIn"), "Boolean:True");
    EXPECT_EQ(map.at("progressionLevel"), "Integer:7");
    EXPECT_EQ(map.at("numberOfFriendsInRoom"), "Integer:2");
    EXPECT_EQ(map.at("deviceType"), "phone");
    EXPECT_EQ(map.at("deviceId"), "device");
    EXPECT_EQ(map.at("internetStatus"), "wifi");
    EXPECT_EQ(provider.GetDefaultEventsRevision().at(DefaultEventsTypes::SignInEvent), 3);

    // The provider asks for the records again on each call, so a platform record lost after a
    // successful call makes the next one throw.
    providers->platform = nullptr;
    EXPECT_THROW(provider.GetDefaultParameters(), std::logic_error);
}

}  // namespace
}  // namespace analytics
