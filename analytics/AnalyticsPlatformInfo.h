/*
 * Holds the device's descriptive texts as plain strings for the analytics parameters. The
 * constructor normalises them and reads the connectivity; after that, accessors return them and
 * setters can replace each one except the internet status.
 */
#pragma once
// The device side of the default parameters, fixed once built. The internet status is the one
// of the moment the record was built.

#include <cstdint>
#include <string>

#include "foundation/utils/DeviceInfoUtils.h"

namespace analytics {

class AnalyticsPlatformInfo {
public:
    // The record itself keeps the platform as text, not as a value of this type.
    enum class PlatformType : std::int32_t { Unknown = 0, Android = 1, iOS = 2 };

    // Every text is stored lower-cased; the connectivity is read now.
    AnalyticsPlatformInfo(foundation::DeviceInfoUtils::DeviceTypeEnum deviceType, const std::string& deviceId,
                          const std::string& timeZone, const std::string& manufacturer, const std::string& systemLocale,
                          const std::string& platform, const std::string& systemOs, const std::string& systemOsVersion);

    // The getters return references into the record: they are valid while it lives and show a new
    // value after the matching setter runs.
    const std::string& DeviceType() const { return _deviceType; }
    // The setters store the text as given. "Phone" stays "Phone" here, while the constructor would
    // make it "phone", so callers lower-case it themselves if they need the same form.
    void SetDeviceType(std::string v) { _deviceType = std::move(v); }
    const std::string& DeviceId() const { return _deviceId; }
    void SetDeviceId(std::string v) { _deviceId = std::move(v); }
    const std::string& TimeZone() const { return _timeZone; }
    void SetTimeZone(std::string v) { _timeZone = std::move(v); }
    const std::string& Manufacturer() const { return _manufacturer; }
    void SetManufacturer(std::string v) { _manufacturer = std::move(v); }
    const std::string& SystemLocale() const { return _systemLocale; }
    void SetSystemLocale(std::string v) { _systemLocale = std::move(v); }
    const std::string& Platform() const { return _platform; }
    void SetPlatform(std::string v) { _platform = std::move(v); }
    const std::string& SystemOsName() const { return _systemOsName; }
    void SetSystemOsName(std::string v) { _systemOsName = std::move(v); }
    const std::string& SystemOsVersion() const { return _systemOsVersion; }
    void SetSystemOsVersion(std::string v) { _systemOsVersion = std::move(v); }
    // Has no setter, so a newer status needs a new record.
    const std::string& InternetStatus() const { return _internetStatus; }

private:
    std::string _deviceType;
    std::string _deviceId;
    std::string _timeZone;
    std::string _manufacturer;
    std::string _systemLocale;
    std::string _platform;
    std::string _systemOsName;
    std::string _systemOsVersion;
    std::string _internetStatus;
};

}  // namespace analytics
