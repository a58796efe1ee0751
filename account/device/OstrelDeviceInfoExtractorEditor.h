#pragma once
// The device record in the editor: fixed texts that pass for an Android device.

#include <string>

#include "account/device/IOstrelDeviceInfoExtractor.h"

namespace account {

class OstrelDeviceInfoExtractorEditor : public IOstrelDeviceInfoExtractor {
public:
    OstrelDeviceInfo Extract() override;
    // The empty text, while the record carries "pushToken".
    std::string GetPushToken() override { return ""; }
    std::string GetLanguage() override { return "en"; }
    std::string GetCountry() override { return "US"; }

    std::string GetPlatform() const { return "ANDROID"; }
    std::string GetSystem() const { return "Android"; }
    std::string GetSystemVersion() const { return "IDK"; }
    // The whole hours of the local standard offset from UTC ("-3" three hours behind).
    std::string GetTimeZone() const;
};

}  // namespace account
