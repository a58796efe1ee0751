// The backend logger, device information and attribution bridges against Java classes
// registered with the native bridge.
#include <gtest/gtest.h>

#include <ctime>

#include "analytics/AnalyticsManager.h"
#include "analytics/EventDefaultParametersName.h"
#include "analytics/plugins/AppsFlyerEvents.h"
#include "analytics/plugins/OstrelDeviceInfo.h"
#include "analytics/plugins/OstrelLogger.h"
#include "analytics/storage/DeviceStorage.h"
#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/EngineFixture.h"

namespace analytics {
namespace {

using engine::JavaArgs;
using engine::NativeBridge;

// The smallest event that can be tracked. Its fixed name and revision let a test recognise both
// after they have crossed the bridge; the parameters are left to each test.
class NamedEvent : public BaseAnalyticsEvent {
public:
    int Flags() const override { return AnalyticsManager::AllTrackersFlag(); }
    std::string Name() const override { return "death"; }
    int Revision() const override { return 3; }
};

// These full names are built from the plugins' own constants, so each fake class is registered
// under the very name its plugin calls.
const std::string kLogger = std::string(OstrelLoggerAndroid::JavaPackageName) + "." + OstrelLoggerAndroid::JavaClassName;
const std::string kDevice = std::string(OstrelDeviceInfoExtractorPluginAndroid::JavaPackageName) + "." +
                            OstrelDeviceInfoExtractorPluginAndroid::JavaClassName;
const std::string kAttribution = std::string(AppsFlyerEventsAndroidPlugin::JavaPackageName) + "." +
                                 AppsFlyerEventsAndroidPlugin::JavaClassName;

// One LogEvent call as the Java side received it, with the parameter map already copied out into
// plain entries.
struct LoggedEvent {
    std::string name;
    engine::JavaMapEntries parameters;
    int revision = 0;
};

// Registers a fake Java logger before each test and records what reaches it. googletest builds a
// new fixture object for every test, so the records start empty. The handlers hold a pointer to
// this object and must not run after it is gone.
class PluginTest : public testsupport::EngineTest {
protected:
    PluginTest() {
        engine::JavaClassDefinition logger;
        logger.StaticMethod("LogEvent", [this](const JavaArgs& a) {
            // The map is read during the call because only its entries are kept; the Java object
            // itself is expected to be gone once Track returns.
            logged.push_back({a.at(0).As<std::string>(), NativeBridge::MapEntries(a.at(1).As<engine::JavaObject>()),
                              a.at(2).As<std::int32_t>()});
        });
        logger.StaticMethod("UpdateUserId", [this](const JavaArgs& a) { userId = a.at(0).As<std::string>(); });
        logger.StaticMethod("GetSessionId", [](const JavaArgs&) { return std::string("s-1"); });
        NativeBridge::RegisterJavaClass(kLogger, logger);
    }

    std::vector<LoggedEvent> logged;
    std::string userId;
};

TEST_F(PluginTest, BackendLoggerFoldsTheDefaultsInAndTakesTheDeviceIdOut) {
    auto event = std::make_shared<NamedEvent>();
    // "platform" clashes with a default and "note" is null, so one call covers both the overriding
    // and the null case.
    event->Parameters() = {{"score", "Integer:5"}, {"platform", "mine"}, {"note", std::nullopt}};
    ParameterMap defaults = {{"userId", "u-1"}, {"deviceId", "d-1"}, {"platform", "android"}};
    OstrelLoggerAndroid logger;
    logger.Track(*event, defaults);

    // Track takes the defaults by reference, so the device id disappears from the caller's own
    // map.
    EXPECT_EQ(defaults.count(EventDefaultParametersName::DeviceId), 0U);
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_EQ(logged[0].name, "death");
    EXPECT_EQ(logged[0].revision, 3);
    // Three event parameters and three defaults give four entries: deviceId is dropped, "platform"
    // exists on both sides and takes the default's "android", and the null "note" arrives as "".
    engine::JavaMapEntries expected = {{"note", ""}, {"platform", "android"}, {"score", "Integer:5"}, {"userId", "u-1"}};
    EXPECT_EQ(logged[0].parameters, expected);
    // The merge writes into the event itself, not into a copy made for sending.
    EXPECT_EQ(event->Parameters().at("platform"), "android");
    EXPECT_EQ(logger.GetLoggerFlag(), -1);
    EXPECT_EQ(NativeBridge::LiveObjectCount(), 0U);

    logger.SetUserId("u-9");
    EXPECT_EQ(userId, "u-9");
    EXPECT_EQ(logger.GetSessionId(), "s-1");
}

TEST_F(PluginTest, AMissingJavaMethodSurfacesFromTrack) {
    NativeBridge::UnregisterJavaClass(kLogger);
    auto event = std::make_shared<NamedEvent>();
    ParameterMap defaults;
    // Track does not catch the bridge's exception, so the caller gets it. The count below then
    // shows that the failed call left no Java object behind.
    EXPECT_THROW(OstrelLoggerAndroid().Track(*event, defaults), engine::JavaException);
    EXPECT_EQ(NativeBridge::LiveObjectCount(), 0U);
}

TEST_F(PluginTest, AndroidDeviceInformationTurnsMissingAnswersIntoUnknown) {
    engine::JavaClassDefinition device;
    // Each getter answers with its own name, so a field filled from the wrong getter is noticed.
    // The lambda copies only the pointer, which stays valid because it points to a string literal.
    for (const char* getter : {"GetSystem", "GetSystemVersion", "GetManufacturer", "GetDeviceModel", "GetSdkVersion",
                               "GetVendorId", "GetAdvertisingId", "GetPushToken", "GetCloudId", "GetCarrierId",
                               "GetTimeZone", "GetCountry", "GetLanguage", "GetDeviceId"}) {
        device.StaticMethod(getter, [getter](const JavaArgs&) { return std::string(getter) + "-answer"; });
    }
    // These three registrations replace the answers from the loop with a null, an empty text and a
    // single space.
    device.StaticMethod("GetVendorId", [](const JavaArgs&) { return engine::JavaValue(); });
    device.StaticMethod("GetCarrierId", [](const JavaArgs&) { return std::string(); });
    device.StaticMethod("GetCloudId", [](const JavaArgs&) { return std::string(" "); });
    NativeBridge::RegisterJavaClass(kDevice, device);

    OstrelDeviceInfo info = OstrelDeviceInfoExtractorFactory::CreateOstrelDeviceInfoExtractor()->Extract();
    EXPECT_EQ(info.platform, "ANDROID");
    // The Android extractor does not set this field, so it stays absent, which is not the same as
    // "Unknown".
    EXPECT_EQ(info.userAgent, std::nullopt);
    EXPECT_EQ(info.vendorId, "Unknown");
    EXPECT_EQ(info.carrierId, "Unknown");
    // Only null and empty count as missing; a space is passed on as it is.
    EXPECT_EQ(info.cloudId, " ");
    EXPECT_EQ(info.system, "GetSystem-answer");
    EXPECT_EQ(info.deviceId, "GetDeviceId-answer");
    EXPECT_EQ(info.timezone, "GetTimeZone-answer");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with this prefix.
    EXPECT_EQ(info.ToString().rfind("platform: ANDROID, system: GetSystem-answer", 0), 0U);
}

TEST_F(PluginTest, DesktopAndFallbackDeviceInformation) {
    OstrelDeviceInfoExtractorStandalone desktop;
    // No id is stored yet. The same extractor finds the one stored below because it reads the
    // storage again on every Extract.
    EXPECT_EQ(desktop.Extract().deviceId, "Unknown");
    Guid id = Guid::New();
    DeviceStorage().SetDeviceId(id);
    OstrelDeviceInfo info = desktop.Extract();
    EXPECT_EQ(info.deviceId, id.Text());
    EXPECT_EQ(info.platform, "DESKTOP");
    EXPECT_EQ(info.country, "Unknown");
    EXPECT_EQ(info.language, "EN");

    OstrelDeviceInfo fixed = OstrelDeviceInfoExtractor().Extract();
    EXPECT_EQ(fixed.deviceId, "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(fixed.systemVersion, "IDK");
    {
        // POSIX zone texts count westward, so "-5:30" lies east of UTC: 19800 seconds, and 19800 /
        // 3600 gives 5 whole hours.
        testsupport::ScopedEnv zone("TZ", "IST-5:30");
        tzset();
        EXPECT_EQ(OstrelDeviceInfoExtractor::GetTimeZone(), "5");
    }
    // The C library keeps its zone data until told to look again, so TZ is read once more after
    // the scoped value has ended.
    tzset();
}

TEST_F(PluginTest, AttributionReachesItsJavaMethodsAndReadsTheStatus) {
    std::vector<std::string> calls;
    // The Java handler holds a reference to this variable, so the loop below changes the answer
    // without registering the class again.
    std::optional<std::string> status;
    engine::JavaClassDefinition af;
    af.StaticMethod("LogPurchaseEvent", [&calls](const JavaArgs& a) {
        calls.push_back(a.at(0).ToString() + "|" + a.at(1).As<std::string>() + "|" + a.at(2).As<std::string>() + "|" +
                        a.at(3).As<std::string>());
    });
    af.StaticMethod("GetAfStatus", [&status](const JavaArgs&) { return engine::JavaValue(status); });
    NativeBridge::RegisterJavaClass(kAttribution, af);

    AppsFlyerEventsManager::LogNewPurchase(0.99F, "EUR", "premia_pack_small", "iap");
    ASSERT_EQ(calls.size(), 1U);
    // The price has to cross as a Java float; a value widened to double on the way would fail
    // here.
    EXPECT_EQ(NativeBridge::JavaCalls().back().args.at(0).Kind(), engine::JavaKind::Float);
    // The text before the first bar is the price, whose printed form is not under test.
    EXPECT_EQ(calls[0].substr(calls[0].find('|')), "|EUR|premia_pack_small|iap");

    struct Case {
        std::optional<std::string> answer;
        AFStatus expected;
    };
    // The match is case-sensitive: "non-organic" in lower case counts as Organic, and only a null
    // answer gives Unknown.
    for (const Case& c : {Case{"Non-organic", AFStatus::NonOrganic}, Case{"non-organic", AFStatus::Organic},
                          Case{"Organic", AFStatus::Organic}, Case{std::nullopt, AFStatus::Unknown}}) {
        status = c.answer;
        EXPECT_EQ(AppsFlyerEventsManager::GetAfStatus(), c.expected) << c.answer.value_or("null");
    }
    AppsFlyerEventsPluginEditor editor;
    EXPECT_TRUE(editor.IsEventDataSharedWithThirdParty());
    editor.SetEventDataSharedToThirdParty(false);
    // A second editor object sees the change because the switch is shared by the whole process. It
    // is set back to true afterwards so that later tests find the starting value.
    EXPECT_FALSE(AppsFlyerEventsPluginEditor().IsEventDataSharedWithThirdParty());
    editor.SetEventDataSharedToThirdParty(true);
}

}  // namespace
}  // namespace analytics
