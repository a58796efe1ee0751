#pragma once
// What the analytics library knows of the device, and the extractors that fill it: from the
// backend platform's native SDK on the phone, from the engine on the desktop, or fixed values.

#include <memory>
#include <optional>
#include <string>

#include "analytics/storage/DeviceStorage.h"
#include "foundation/plugins/PluginAndroid.h"

namespace analytics {

struct Platform {
    static constexpr const char* Editor = "EDITOR";
    static constexpr const char* Android = "ANDROID";
    static constexpr const char* IOS = "IOS";
    static constexpr const char* Web = "WEB";
    static constexpr const char* Desktop = "DESKTOP";
};

// Every field is absent until an extractor fills it.
struct OstrelDeviceInfo {
    std::optional<std::string> userAgent, platform, system, systemVersion, manufacturer, deviceModel, appVersion,
        sdkVersion, vendorId, advertisingId, pushToken, cloudId, carrierId, timezone, language, country, deviceId;

    std::string ToString() const;
};

class IOstrelDeviceInfoExtractor {
public:
    virtual ~IOstrelDeviceInfoExtractor() = default;
    virtual OstrelDeviceInfo Extract() = 0;
    virtual std::string GetPushToken() = 0;
    virtual std::string GetLanguage() = 0;
    virtual std::string GetCountry() = 0;
};

class OstrelDeviceInfoExtractorPluginAndroid : public foundation::PluginAndroid, public IOstrelDeviceInfoExtractor {
public:
    static constexpr const char* JavaPackageName = "com.hollin.zentari.ztcore.analytics.ostrel.norvikInterfaces";
    static constexpr const char* JavaClassName = "OstrelDeviceInfoExtractorPluginNorvikInterface";
    static constexpr const char* Unknown = "Unknown";

    OstrelDeviceInfoExtractorPluginAndroid() : PluginAndroid(JavaPackageName, JavaClassName) {}

    OstrelDeviceInfo Extract() override;
    std::string GetPushToken() override { return Get("GetPushToken"); }
    std::string GetLanguage() override { return Get("GetLanguage"); }
    std::string GetCountry() override { return Get("GetCountry"); }

    // The static Java getter of that name; a null or empty answer is "Unknown".
    std::string Get(const char* methodName) const;
};

// Fixed values; never chosen in this build.
class OstrelDeviceInfoExtractor : public IOstrelDeviceInfoExtractor {
public:
    OstrelDeviceInfo Extract() override;
    std::string GetPushToken() override { return ""; }
    std::string GetLanguage() override { return "en"; }
    std::string GetCountry() override { return "US"; }
    // Whole hours of the local zone's offset from UTC ("5" for +05:30).
    static std::string GetTimeZone();
};

// The desktop: the engine's platform and system, the stored analytics device id.
class OstrelDeviceInfoExtractorStandalone : public IOstrelDeviceInfoExtractor {
public:
    static constexpr const char* Unknown = "Unknown";
    OstrelDeviceInfo Extract() override;
    std::string GetPushToken() override { return Unknown; }
    std::string GetLanguage() override;
    std::string GetCountry() override { return Unknown; }
    // The local zone's standard name.
    static std::string GetTimeZone();

private:
    DeviceStorage _storage;
};

class OstrelDeviceInfoExtractorFactory {
public:
    static std::unique_ptr<IOstrelDeviceInfoExtractor> CreateOstrelDeviceInfoExtractor();
};

}  // namespace analytics
