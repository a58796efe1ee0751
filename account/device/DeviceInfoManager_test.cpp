/*
 * Checks the device record of each platform's extractor, the country override in DeviceInfoManager
 * and the language code table. The Android extractor runs against Java answers set up by the test,
 * while the editor and desktop ones need no Java side. Several checks pin places where a getter
 * and the record differ on purpose.
 */
#include "account/device/DeviceInfoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/device/LanguageHelper.h"
#include "account/device/OstrelDeviceInfoExtractorEditor.h"
#include "account/device/OstrelDeviceInfoExtractorPluginAndroid.h"
#include "account/device/OstrelDeviceInfoExtractorStandalone.h"
#include "engine/bridge/JavaException.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Application.h"
#include "sdk/platform/BackendPlatformSdk.h"
#include "tests/support/EngineFixture.h"

namespace account {
namespace {

class DeviceInfoTest : public testsupport::EngineTest {};

TEST_F(DeviceInfoTest, TheAndroidRecordComesFromSixJavaGettersWithUnknownForAnEmptyAnswer) {
    sdk::BackendPlatformOptions options;
    // The push token is left empty to bring out the "Unknown" replacement; the lower-case country
    // shows that answers are otherwise passed on as they are.
    options.deviceAnswers = {{"GetSystem", "Android"},         {"GetSystemVersion", "14"}, {"GetPushToken", ""},
                             {"GetTimeZone", "Europe/Lisbon"}, {"GetLanguage", "pt"},      {"GetCountry", "pt"}};
    sdk::BackendPlatformSdk::Install(options);
    engine::NativeBridge::ClearCallLogs();
    OstrelDeviceInfoExtractorPluginAndroid extractor;
    OstrelDeviceInfo info = extractor.Extract();
    EXPECT_EQ(info, (OstrelDeviceInfo{"ANDROID", "Android", "14", engine::Application::Version(), "Unknown",
                                      "Europe/Lisbon", "pt", "pt"}));
    // Eight fields need only six calls, as the platform is a constant and the app version comes
    // from the engine. The count is taken before the getters below add more.
    EXPECT_EQ(engine::NativeBridge::JavaCalls().size(), 6u);
    for (const engine::JavaCall& call : engine::NativeBridge::JavaCalls()) {
        EXPECT_EQ(call.className, sdk::BackendPlatformSdk::DeviceInfoClassName);
        EXPECT_TRUE(call.args.empty());
    }
    EXPECT_EQ(extractor.GetPlatform(), "ANDROID");
    EXPECT_EQ(extractor.GetPushToken(), "Unknown");
    sdk::BackendPlatformSdk::Uninstall();
    // Without the native class the record cannot be made, and the request wanting it fails.
    EXPECT_THROW(extractor.Extract(), engine::JavaException);
}

TEST_F(DeviceInfoTest, TheCountryByAddressIsKeptUpperCasedBesideTheRecord) {
    // The editor's extractor is passed in for its fixed "US", whatever platform the test runs on.
    DeviceInfoManager manager(std::make_unique<OstrelDeviceInfoExtractorEditor>());
    EXPECT_EQ(manager.GetCountry(), "US");
    manager.SetCountryByIp("pt");
    EXPECT_EQ(manager.GetCountry(), "PT");
    // The override reaches GetCountry alone; the record keeps the extractor's country.
    EXPECT_EQ(manager.Extract().country, "US");
    // Empty text counts as a known country, so it hides "US" until nullopt removes the override.
    manager.SetCountryByIp("");
    EXPECT_EQ(manager.GetCountry(), "");
    manager.SetCountryByIp(std::nullopt);
    EXPECT_EQ(manager.GetCountry(), "US");
}

TEST_F(DeviceInfoTest, TheEditorAndDesktopRecordsHoldTheirFixedTexts) {
    OstrelDeviceInfoExtractorEditor editor;
    OstrelDeviceInfo record = editor.Extract();
    EXPECT_EQ(record.platform, "ANDROID");
    EXPECT_EQ(record.systemVersion, "IDK");
    EXPECT_EQ(record.pushToken, "pushToken");
    EXPECT_EQ(editor.GetPushToken(), "");
    EXPECT_EQ(record.timezone, editor.GetTimeZone());

    OstrelDeviceInfoExtractorStandalone desktop;
    OstrelDeviceInfo own = desktop.Extract();
    EXPECT_EQ(own.platform, "DESKTOP");
    EXPECT_EQ(own.pushToken, "");
    EXPECT_EQ(desktop.GetPushToken(), "Unknown");
    EXPECT_EQ(own.country, "Unknown");
    // The push token comes last in the text, so with an empty token the label must end the string:
    // its position equals the whole length minus the label's.
    EXPECT_EQ(own.ToString().rfind(", pushToken: "), own.ToString().size() - std::string(", pushToken: ").size());
}

TEST(LanguageHelperTest, MapsTheEnginesLanguagesWithItsOddCases) {
    // "Klingon" is not in the table and gets the fallback, while "Hungarian" and "Unknown" have
    // "EN" entries of their own.
    const std::pair<const char*, const char*> cases[] = {
        {"Portuguese", "PT"}, {"Belarusian", "BY"},        {"Hebrew", "IW"},  {"Indonesian", "IN"},
        {"Hungarian", "EN"},  {"ChineseSimplified", "EN"}, {"Chinese", "ZH"}, {"Klingon", "EN"},
        {"Unknown", "EN"},    {"SerboCroatian", "SH"},
    };
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(LanguageHelper::CodeOf(language), code) << language;
    }
}

}  // namespace
}  // namespace account
