#include "ads/ironsource/IronSourceMediatorAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ads/AdsTestFixture.h"
#include "ads/consent/OQAdLegalConsentRegistry.h"
#include "ads/ironsource/IronSourceAgent.h"
#include "engine/bridge/JavaException.h"
#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"

namespace ads::testing {
namespace {

struct ConsentCase {
    std::string country;
    int age;
    bool canConsent;
};

class MediatorAdapterTest : public AdsTest {
protected:
    // Each test in this fixture begins with a started SDK and a ready _adapter.
    MediatorAdapterTest() { StartSdk(); }

    // The metadata the SDK was given last, by key.
    static std::map<std::string, std::string> MetaData() {
        std::map<std::string, std::string> values;
        for (const engine::JavaCall& call : engine::NativeBridge::JavaCalls()) {
            if (call.methodName == "setMetaData") {
                // A later call overwrites an earlier one with the same key.
                values[call.args.at(0).As<std::string>()] = call.args.at(1).As<std::string>();
            }
        }
        return values;
    }
    // The last consent flag sent; an empty optional means setConsent was never called, which
    // differs from a false answer.
    static std::optional<bool> Consent() {
        std::optional<bool> consent;
        for (const engine::JavaCall& call : engine::NativeBridge::JavaCalls()) {
            if (call.methodName == "setConsent") {
                consent = call.args.at(0).As<bool>();
            }
        }
        return consent;
    }
};

TEST_F(MediatorAdapterTest, AgeOfConsentByCountry) {
    // Mostly pairs around a limit: DE changes at 16, and so does an empty country. JP, in no list,
    // falls under the general limit of 16. A negative age must never count as old enough.
    const ConsentCase cases[] = {
        {"DE", 15, false}, {"DE", 16, true}, {"DK", 13, true}, {"BR", 13, true}, {"US", 13, true},
        {"JP", 13, false}, {"JP", 16, true}, {"", 15, false},  {"", 16, true},   {"US", -1, false},
    };
    for (const ConsentCase& c : cases) {
        EXPECT_EQ(_adapter->UserCanConsentToAccessToData(c.country, c.age), c.canConsent) << c.country << " " << c.age;
    }
}

TEST_F(MediatorAdapterTest, ContentRatingByAge) {
    // Ages 11 and 12 lie on either side of the Android T threshold. The iOS row checks that the
    // platform selects the table, and -1 must still produce a label, G.
    const std::vector<std::tuple<int, AdPlatform, std::string>> cases{
        {12, AdPlatform::Android, "MAX_AD_CONTENT_RATING_T"},  {11, AdPlatform::Android, "MAX_AD_CONTENT_RATING_PG"},
        {2, AdPlatform::Android, "MAX_AD_CONTENT_RATING_G"},   {40, AdPlatform::Android, "MAX_AD_CONTENT_RATING_MA"},
        {16, AdPlatform::IOS, "MAX_AD_CONTENT_RATING_T"},      {-1, AdPlatform::Android, "MAX_AD_CONTENT_RATING_G"},
    };
    for (const auto& [age, platform, label] : cases) {
        EXPECT_EQ(IronSourceMediatorAdapter::GetAdmobContentRatingValue(age, platform), label) << age;
    }
}

TEST_F(MediatorAdapterTest, AConsentingAdultInFrance) {
    // 30 is above the French limit of 15 and permission is given, so consent is granted and
    // do_not_sell turns "false".
    _adapter->SetPersonalizedAdsPermission(true, 30, true, "FR");
    EXPECT_EQ(Consent(), true);
    std::map<std::string, std::string> meta = MetaData();
    EXPECT_EQ(meta["do_not_sell"], "false");
    EXPECT_EQ(meta["is_child_directed"], "false");
    EXPECT_EQ(meta["is_deviceid_optout"], "true");
    EXPECT_EQ(meta["AdMob_MaxContentRating"], "MAX_AD_CONTENT_RATING_MA");
    EXPECT_EQ(meta["Vungle_coppa"], "false");
    // One entry per distinct key, so adding or removing a metadata key means changing this number.
    EXPECT_EQ(meta.size(), 11U);
}

TEST_F(MediatorAdapterTest, SetupStartsTheSdkAndReportsItsInitialisation) {
    // Initialisation is reported from a later frame, so the test runs frames until the callback
    // has been counted once.
    ASSERT_TRUE(FramesUntil([this] { return initializations == 1; }));
    std::vector<std::string> log = sdk::MediationSdk::CallLog();
    ASSERT_GE(log.size(), 3U);
    // Index 0 is left to setListener, which EnsureListener sends ahead of the first real call.
    EXPECT_EQ(log[1], "setUserId(\"user-1\")");
    EXPECT_EQ(log[2], "init(\"desktop-app-key\", [\"REWARDED_VIDEO\", \"INTERSTITIAL\"])");
}

// Adds what the consent registry needs: a system delegate that leads to the adapter, and the Java
// classes of the other consent receivers.
class ConsentRegistryTest : public MediatorAdapterTest {
protected:
    // A stub in which only MediatorAdapter returns something useful. Inside this fixture the name
    // hides the ads::Delegate template.
    struct Delegate : IOQAdSystemDelegate {
        std::shared_ptr<IOQMediatorAdapter> adapter;
        std::shared_ptr<IOQAdLifecycleDelegate> AdLifecycleDelegate() override { return nullptr; }
        std::shared_ptr<IOQInterstitialAdLifecycleListener> InterstitialAdLifecycleListener() override { return nullptr; }
        std::shared_ptr<IOQRewardedAdLifecycleListener> RewardedAdLifecycleListener() override { return nullptr; }
        std::shared_ptr<IAdsAnalyticsProvider> AnalyticsProvider() override { return nullptr; }
        std::shared_ptr<IOQMediatorAdapter> MediatorAdapter() override { return adapter; }
        std::shared_ptr<ads::RewardedAdProviderGroup> RewardedAdProviderGroup() override { return nullptr; }
        std::shared_ptr<IInterstitialAdProvider> InterstitialAdProvider() override { return nullptr; }
        std::shared_ptr<IAdInitializationStrategy> InitializationStrategy() override { return nullptr; }
        void InitializationFinished(bool) override {}
        std::string GetAdsRemoteConfigs() override { return ""; }
        OQAdLogLevel GetEnvironmentLogLevel() override { return OQAdLogLevel::Verbose; }
    };

    // The phone's native classes of the audience network and the ads-configuration plugin,
    // which have no desktop stand-in: recorded by the bridge's call log.
    ConsentRegistryTest() {
        engine::JavaClassDefinition settings;
        // The handlers do nothing, as the tests look only at the logged arguments.
        settings.StaticMethod("setDataProcessingOptions", [](const engine::JavaArgs&) {});
        engine::NativeBridge::RegisterJavaClass("com.facebook.ads.AdSettings", settings);
        engine::JavaClassDefinition plugin;
        plugin.StaticMethod("SetHasUserConsent", [](const engine::JavaArgs&) {})
            .StaticMethod("SetMixedAudience", [](const engine::JavaArgs&) {});
        engine::NativeBridge::RegisterJavaClass(kPlugin, plugin);
        // The delegate member is initialised before the constructor body runs, so it can be filled
        // here.
        delegate->adapter = _adapter;
    }

    // The arguments of each logged call to the method, matched by method name alone, whatever
    // class it was made on.
    static std::vector<engine::JavaArgs> Calls(const std::string& method) {
        std::vector<engine::JavaArgs> found;
        for (const engine::JavaCall& call : engine::NativeBridge::JavaCalls()) {
            if (call.methodName == method) {
                found.push_back(call.args);
            }
        }
        return found;
    }

    static constexpr const char* kPlugin = "com.hollin.zentari.ztcore.ads.norvikInterfaces.AdsConfigPluginNorvikInterface";
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
};

// One row: what goes into SendConsent, then the options and the mixed-audience flag expected from
// it.
struct OptionsCase {
    std::string country;
    bool consent;
    int age;
    engine::JavaArgs options;
    bool mixedAudience;
};

TEST_F(ConsentRegistryTest, DataProcessingOptionsAndMixedAudience) {
    using Array = engine::JavaStringArray;
    // US gets the same options with or without consent, and the match is case-sensitive, as "us"
    // shows. Elsewhere consent decides between the empty and the filled list. The mixed-audience
    // flag turns at 13: false for 13, true for 12.
    const OptionsCase cases[] = {
        {"US", true, 30, {Array{"LDU"}, 1, 1000}, false},
        {"US", false, 30, {Array{"LDU"}, 1, 1000}, false},
        {"us", true, 30, {Array{}}, false},
        {"FR", true, 13, {Array{}}, false},
        {"FR", false, 12, {Array{"LDU"}, 0, 0}, true},
    };
    for (const OptionsCase& c : cases) {
        // Cleared for each row, so the count of one and the index 0 below refer to this row's
        // calls only.
        engine::NativeBridge::ClearCallLogs();
        OQAdLegalConsentRegistry(delegate).SendConsent(c.consent, true, c.country, c.age, true);
        ASSERT_EQ(Calls("setDataProcessingOptions").size(), 1U) << c.country;
        // Compares the whole argument list, so the number of arguments matters as well as their
        // values.
        EXPECT_EQ(Calls("setDataProcessingOptions")[0], c.options) << c.country;
        EXPECT_EQ(Calls("SetMixedAudience").at(0).at(0).As<bool>(), c.mixedAudience) << c.age;
        EXPECT_FALSE(Calls("setConsent").empty()) << "the mediation adapter is told too";
    }
}

// The last argument switches the audience network off: neither its settings class nor the plugin
// may be called, while the adapter still gets its consent flag.
TEST_F(ConsentRegistryTest, WithoutTheAudienceNetworkOnlyTheAdapterIsCalled) {
    engine::NativeBridge::ClearCallLogs();
    OQAdLegalConsentRegistry(delegate).SendConsent(true, true, "FR", 30, false);
    EXPECT_TRUE(Calls("SetHasUserConsent").empty());
    EXPECT_TRUE(Calls("setDataProcessingOptions").empty());
    EXPECT_EQ(Consent(), true);
}

// No birth year known: treated as a child, with no consent granted anywhere.
TEST_F(ConsentRegistryTest, UnknownAgeIsTheMostRestrictive) {
    // A missing year and a year of 0 both give the unknown age; a real one is a plain subtraction,
    // 2026 - 2000 = 26.
    int age = OQAdLegalConsentRegistry::UserAgeFromBirthYear(std::nullopt, 2026);
    EXPECT_EQ(age, OQAdLegalConsentRegistry::UnknownUserAge);
    EXPECT_EQ(OQAdLegalConsentRegistry::UserAgeFromBirthYear(0, 2026), OQAdLegalConsentRegistry::UnknownUserAge);
    EXPECT_EQ(OQAdLegalConsentRegistry::UserAgeFromBirthYear(2000, 2026), 26);
    // Permission is passed as true on purpose: the unknown age alone must turn consent off, even
    // in US with its low limit of 13.
    OQAdLegalConsentRegistry(delegate).SendConsent(true, true, "US", age, true);
    EXPECT_EQ(Consent(), false);
    std::map<std::string, std::string> meta = MetaData();
    EXPECT_EQ(meta["do_not_sell"], "true");
    EXPECT_EQ(meta["is_child_directed"], "true");
    EXPECT_EQ(meta["AdMob_TFCD"], "true");
    EXPECT_EQ(meta["AdMob_MaxContentRating"], "MAX_AD_CONTENT_RATING_G");
    EXPECT_EQ(meta["Mintegral_COPPA"], "true");
    // The plugin must receive the refusal too, not the permission that was passed in.
    EXPECT_EQ(Calls("SetHasUserConsent").at(0).at(0).As<bool>(), false);
    EXPECT_EQ(Calls("SetMixedAudience").at(0).at(0).As<bool>(), true);
}

// One network's missing plugin is logged; the others still hear the answers.
TEST_F(ConsentRegistryTest, AFailingPluginIsLoggedAndTheOthersStillRun) {
    // Removes only the plugin; the audience network's settings class stays registered and must
    // still be called.
    engine::NativeBridge::UnregisterJavaClass(kPlugin);
    engine::NativeBridge::ClearCallLogs();
    // Must exist before SendConsent, since it is what collects the warnings counted below.
    engine::LogCapture log;
    OQAdLegalConsentRegistry(delegate).SendConsent(true, true, "FR", 30, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SetHasUserConsent failed"), 1);
    // The second plugin call is still attempted after the first has failed, so each leaves its own
    // warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SetMixedAudience failed"), 1);
    EXPECT_EQ(Calls("setDataProcessingOptions").size(), 1U);
    EXPECT_EQ(Consent(), true);
}

}  // namespace
}  // namespace ads::testing

namespace ads::testing {
namespace {

// Unlike the fixtures above it does not call StartSdk, so a test decides for itself when the SDK
// appears.
class AgentWithoutSdkTest : public AdsTest {};

// Covers the retry path of EnsureListener: a failed hand-over must not leave the listener
// registered, or the second call would skip setListener.
TEST_F(AgentWithoutSdkTest, TheListenerIsHandedOverOnceTheSdkIsThere) {
    // With no SDK class to call, setListener throws, and the exception reaches the caller.
    EXPECT_THROW(IronSourceAgent::SetUserId("user-1"), engine::JavaException);
    sdk::MediationSdk::Install();
    IronSourceAgent::SetUserId("user-1");
    std::vector<std::string> log = sdk::MediationSdk::CallLog();
    // Exactly two entries, setListener and then setUserId: the failed first attempt left no trace
    // in the SDK's log.
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0], "setListener(\"" + std::string(IronSourceAgent::ListenerClassName) + "\")");
}

}  // namespace
}  // namespace ads::testing
