#pragma once
// The device record of a desktop build, from what the engine knows of the machine.

#include <string>

#include "account/device/IOstrelDeviceInfoExtractor.h"

namespace account {

class OstrelDeviceInfoExtractorStandalone : public IOstrelDeviceInfoExtractor {
public:
    static constexpr const char* Unknown = "Unknown";

    // The push token is left empty in the record; its getter answers "Unknown".
    OstrelDeviceInfo Extract() override;
    std::string GetPushToken() override { return Unknown; }
    std::string GetLanguage() override;
    std::string GetCountry() override { return Unknown; }

    std::string GetPlatform() const { return "DESKTOP"; }
    std::string GetSystem() const;
    std::string GetSystemVersion() const;
    // The standard name of the local time zone.
    std::string GetTimeZone() const;
};

}  // namespace account
