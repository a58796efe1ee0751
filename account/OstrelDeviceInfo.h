#pragma once
// The device record every sign-up, auth-session and user-session request carries.

#include <string>

#include "account/OstrelJson.h"

namespace account {

struct OstrelDeviceInfo {
    std::string platform;
    std::string system;
    std::string systemVersion;
    std::string appVersion;
    std::string pushToken;
    std::string timezone;
    std::string language;
    std::string country;

    // The push token comes last here, unlike on the wire.
    std::string ToString() const;
    Json ToJson() const;
    static OstrelDeviceInfo FromJson(const Json& json);

    bool operator==(const OstrelDeviceInfo&) const = default;
};

// The platform constants of the record.
struct Platform {
    static constexpr const char* Editor = "EDITOR";
    static constexpr const char* Android = "ANDROID";
    static constexpr const char* IOS = "IOS";
    static constexpr const char* Web = "WEB";
    static constexpr const char* Desktop = "DESKTOP";
};

}  // namespace account
