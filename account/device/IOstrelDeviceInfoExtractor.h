#pragma once
// A source of the device record, one per platform.

#include <string>

#include "account/OstrelDeviceInfo.h"

namespace account {

class IOstrelDeviceInfoExtractor {
public:
    virtual ~IOstrelDeviceInfoExtractor() = default;

    // A new record on every call.
    virtual OstrelDeviceInfo Extract() = 0;
    virtual std::string GetPushToken() = 0;
    virtual std::string GetLanguage() = 0;
    virtual std::string GetCountry() = 0;
};

}  // namespace account
