#pragma once
// The device record from the backend platform's native Java class: one static call without
// arguments per text, "Unknown" for an absent or empty answer. A missing class or method
// fails the call (engine::JavaException), and with it the request that wanted the record.

#include <string>

#include "account/device/IOstrelDeviceInfoExtractor.h"
#include "foundation/plugins/PluginAndroid.h"

namespace account {

class OstrelDeviceInfoExtractorPluginAndroid : public foundation::PluginAndroid, public IOstrelDeviceInfoExtractor {
public:
    static constexpr const char* JavaPackageName = "com.hollin.zentari.ztcore.analytics.ostrel.norvikInterfaces";
    static constexpr const char* JavaClassName = "OstrelDeviceInfoExtractorPluginNorvikInterface";
    static constexpr const char* Unknown = "Unknown";
    static constexpr const char* GetSystemMethodName = "GetSystem";
    static constexpr const char* GetSystemVersionMethodName = "GetSystemVersion";
    static constexpr const char* GetPushTokenMethodName = "GetPushToken";
    static constexpr const char* GetTimeZoneMethodName = "GetTimeZone";
    static constexpr const char* GetCountryMethodName = "GetCountry";
    static constexpr const char* GetLanguageMethodName = "GetLanguage";

    OstrelDeviceInfoExtractorPluginAndroid();

    OstrelDeviceInfo Extract() override;
    std::string GetPushToken() override;
    std::string GetLanguage() override;
    std::string GetCountry() override;

    std::string GetPlatform() const;
    std::string GetSystem();
    std::string GetSystemVersion();
    std::string GetTimeZone();

private:
    std::string CallText(const char* methodName) const;
};

}  // namespace account
