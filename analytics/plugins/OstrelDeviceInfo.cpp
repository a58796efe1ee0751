/*
 * Builds a description of the device from one of three sources. The Android extractor asks Java
 * for one field at a time, the desktop one combines engine values with the stored device id, and
 * the third returns mostly fixed texts. The factory creates the Android extractor. A field that an
 * extractor does not set stays absent, whereas "Unknown" means that it was set without a usable
 * answer.
 */
#include "analytics/plugins/OstrelDeviceInfo.h"

#include <ctime>

#include "analytics/storage/LanguageHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Platform.h"

namespace analytics {

// Prints eight of the seventeen fields, and the device id is not one of them. An absent field
// prints as empty text, so it looks the same as an empty one.
std::string OstrelDeviceInfo::ToString() const {
    auto t = [](const std::optional<std::string>& v) { return v.value_or(""); };
    return "platform: " + t(platform) + ", system: " + t(system) + ", systemVersion: " + t(systemVersion) +
           ", appVersion: " + t(appVersion) + ", timezone: " + t(timezone) + ", language: " + t(language) +
           ", country: " + t(country) + ", pushToken: " + t(pushToken);
}

std::string OstrelDeviceInfoExtractorPluginAndroid::Get(const char* methodName) const {
    std::optional<std::string> answer = CallStaticMethod<std::optional<std::string>>(methodName);
    // The null check comes first because an empty optional must not be dereferenced. A text of
    // spaces is not empty and passes unchanged.
    return answer && !answer->empty() ? *answer : Unknown;
}

// Makes fourteen Java calls in a row. Nothing is caught here, so an exception from one of them
// ends the whole extraction.
OstrelDeviceInfo OstrelDeviceInfoExtractorPluginAndroid::Extract() {
    OstrelDeviceInfo info;
    info.platform = Platform::Android;
    info.system = Get("GetSystem");
    info.systemVersion = Get("GetSystemVersion");
    info.manufacturer = Get("GetManufacturer");
    info.deviceModel = Get("GetDeviceModel");
    // Comes from the engine and bypasses Get, so an empty version would not turn into "Unknown".
    info.appVersion = engine::Application::Version();
    info.sdkVersion = Get("GetSdkVersion");
    info.vendorId = Get("GetVendorId");
    info.advertisingId = Get("GetAdvertisingId");
    info.pushToken = Get("GetPushToken");
    info.cloudId = Get("GetCloudId");
    info.carrierId = Get("GetCarrierId");
    info.timezone = Get("GetTimeZone");
    info.language = Get("GetLanguage");
    info.country = Get("GetCountry");
    info.deviceId = Get("GetDeviceId");
    return info;
}

std::string OstrelDeviceInfoExtractor::GetTimeZone() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The base offset: a zone in summer time reads its standard offset.
    long offset = local.tm_gmtoff - (local.tm_isdst > 0 ? 3600 : 0);
    // Integer division drops the part hour towards zero: 19800 seconds gives "5" and -12600 gives
    // "-3". A zone at 7200 in summer has already lost 3600 above and gives "1".
    return std::to_string(offset / 3600);
}

OstrelDeviceInfo OstrelDeviceInfoExtractor::Extract() {
    OstrelDeviceInfo info;
    info.userAgent = "userAgent";
    info.platform = Platform::Android;
    info.system = "Android";
    info.systemVersion = "IDK";
    info.manufacturer = "Manufacturer";
    info.deviceModel = "deviceModel";
    info.appVersion = engine::Application::Version();
    info.sdkVersion = "sdkVersion";
    info.vendorId = "vendorId";
    info.advertisingId = "advertisingId";
    info.pushToken = "pushToken";
    info.cloudId = "cloudId";
    info.carrierId = "carrierId";
    info.timezone = GetTimeZone();
    info.language = "en";
    info.country = "US";
    info.deviceId = Guid().Text();
    return info;
}

std::string OstrelDeviceInfoExtractorStandalone::GetTimeZone() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_zone is the abbreviation in force right now, so in a zone with summer time the text
    // changes during the year.
    return local.tm_zone != nullptr ? local.tm_zone : Unknown;
}

std::string OstrelDeviceInfoExtractorStandalone::GetLanguage() {
    return LanguageHelper::Get2LetterISOCodeFromSystemLanguage();
}

OstrelDeviceInfo OstrelDeviceInfoExtractorStandalone::Extract() {
    OstrelDeviceInfo info;
    // Read from storage on each call, so an id stored later shows up in the next Extract.
    std::optional<Guid> id = _storage.GetDeviceId();
    info.deviceId = id ? id->Text() : Unknown;
    info.platform = Platform::Desktop;
    info.system = engine::RuntimePlatformName(engine::Application::Platform());
    info.systemVersion = engine::SystemInfo::OperatingSystem();
    info.appVersion = engine::Application::Version();
    info.timezone = GetTimeZone();
    info.language = GetLanguage();
    // Country and manufacturer are set to "Unknown" on purpose of being present; fields such as
    // vendorId and pushToken are not touched here and stay absent.
    info.country = Unknown;
    info.manufacturer = Unknown;
    return info;
}

std::unique_ptr<IOstrelDeviceInfoExtractor> OstrelDeviceInfoExtractorFactory::CreateOstrelDeviceInfoExtractor() {
    return std::make_unique<OstrelDeviceInfoExtractorPluginAndroid>();
}

}  // namespace analytics
