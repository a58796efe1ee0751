/*
 * Converts the device record to readable text and to and from JSON. Nothing ties the three
 * conversions to the struct, so a new field has to be added to each by hand.
 */
#include "account/OstrelDeviceInfo.h"

namespace account {

std::string OstrelDeviceInfo::ToString() const {
    return "platform: " + platform + ", system: " + system + ", systemVersion: " + systemVersion +
           ", appVersion: " + appVersion + ", timezone: " + timezone + ", language: " + language +
           ", country: " + country + ", pushToken: " + pushToken;
}

// The order of the assignments is the order on the wire, because ordered_json keeps insertion
// order.
Json OstrelDeviceInfo::ToJson() const {
    Json json = Json::object();
    json["platform"] = platform;
    json["system"] = system;
    json["systemVersion"] = systemVersion;
    json["appVersion"] = appVersion;
    json["pushToken"] = pushToken;
    json["timezone"] = timezone;
    json["language"] = language;
    json["country"] = country;
    return json;
}

// Uses the same names as ToJson. A missing or null member reads as "", while a number in place of
// a text throws type_error.
OstrelDeviceInfo OstrelDeviceInfo::FromJson(const Json& json) {
    OstrelDeviceInfo info;
    info.platform = OstrelJson::Text(json, "platform");
    info.system = OstrelJson::Text(json, "system");
    info.systemVersion = OstrelJson::Text(json, "systemVersion");
    info.appVersion = OstrelJson::Text(json, "appVersion");
    info.pushToken = OstrelJson::Text(json, "pushToken");
    info.timezone = OstrelJson::Text(json, "timezone");
    info.language = OstrelJson::Text(json, "language");
    info.country = OstrelJson::Text(json, "country");
    return info;
}

}  // namespace account
