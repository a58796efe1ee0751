/*
 * Fills the device record by asking a Java class for one text at a time. The getters pass their
 * method name to CallText, which makes the call and puts "Unknown" where there is no text.
 * Platform and app version are the two fields that need no Java call.
 */
#include "account/device/OstrelDeviceInfoExtractorPluginAndroid.h"

#include <optional>

#include "engine/core/Application.h"

namespace account {

OstrelDeviceInfoExtractorPluginAndroid::OstrelDeviceInfoExtractorPluginAndroid()
    : PluginAndroid(JavaPackageName, JavaClassName) {}

// Nothing is cached, so every record costs six Java calls. An exception from one of them leaves no
// partly filled record behind.
OstrelDeviceInfo OstrelDeviceInfoExtractorPluginAndroid::Extract() {
    OstrelDeviceInfo info;
    info.platform = GetPlatform();
    info.system = GetSystem();
    info.systemVersion = GetSystemVersion();
    info.appVersion = engine::Application::Version();
    info.pushToken = GetPushToken();
    info.timezone = GetTimeZone();
    info.language = GetLanguage();
    info.country = GetCountry();
    return info;
}

std::string OstrelDeviceInfoExtractorPluginAndroid::GetPlatform() const {
    return Platform::Android;
}
std::string OstrelDeviceInfoExtractorPluginAndroid::GetSystem() {
    return CallText(GetSystemMethodName);
}
std::string OstrelDeviceInfoExtractorPluginAndroid::GetSystemVersion() {
    return CallText(GetSystemVersionMethodName);
}
std::string OstrelDeviceInfoExtractorPluginAndroid::GetPushToken() {
    return CallText(GetPushTokenMethodName);
}
std::string OstrelDeviceInfoExtractorPluginAndroid::GetTimeZone() {
    return CallText(GetTimeZoneMethodName);
}
std::string OstrelDeviceInfoExtractorPluginAndroid::GetLanguage() {
    return CallText(GetLanguageMethodName);
}
std::string OstrelDeviceInfoExtractorPluginAndroid::GetCountry() {
    return CallText(GetCountryMethodName);
}

std::string OstrelDeviceInfoExtractorPluginAndroid::CallText(const char* methodName) const {
    // The optional keeps an absent answer apart from an empty one; both then become "Unknown".
    std::optional<std::string> text = CallStaticMethod<std::optional<std::string>>(methodName);
    return text && !text->empty() ? *text : std::string(Unknown);
}

}  // namespace account
