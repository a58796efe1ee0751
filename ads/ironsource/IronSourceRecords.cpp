/*
 * Reads the mediation SDK's JSON records into plain structs. Each reader starts from a default
 * record, hands it back unchanged when the input is not an object, and otherwise fills it field by
 * field, so a missing or wrongly typed field keeps its default.
 */
#include "ads/ironsource/IronSourceRecords.h"

#include <nlohmann/json.hpp>

namespace ads {

namespace {

// The type check has to come before get, which throws on a number or null; a missing key and a
// non-string value both read as empty text.
std::string Text(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

IronSourceAdInfo IronSourceAdInfo::FromJson(const nlohmann::json& json) {
    IronSourceAdInfo info;
    if (!json.is_object()) {
        return info;
    }
    info.auctionId = Text(json, "auctionId");
    info.adUnit = Text(json, "adUnit");
    info.adNetwork = Text(json, "adNetwork");
    info.instanceName = Text(json, "instanceName");
    // Stays nullopt unless a number was sent, which keeps an absent revenue apart from a real 0.
    // Integers pass too, so 2 reads as 2.0.
    if (auto it = json.find("revenue"); it != json.end() && it->is_number()) {
        info.revenue = it->get<double>();
    }
    info.precision = Text(json, "precision");
    return info;
}

IronSourceImpressionData IronSourceImpressionData::FromJson(const nlohmann::json& json) {
    IronSourceImpressionData data;
    // Assigns only the base part, which holds all the fields, so both records share one parser.
    static_cast<IronSourceAdInfo&>(data) = IronSourceAdInfo::FromJson(json);
    return data;
}

IronSourceError IronSourceError::FromJson(const nlohmann::json& json) {
    IronSourceError error;
    if (!json.is_object()) {
        return error;
    }
    // A fraction such as 509.0 or a quoted "509" is not an integer here and leaves the code at 0.
    if (auto it = json.find("code"); it != json.end() && it->is_number_integer()) {
        error.code = it->get<int>();
    }
    error.description = Text(json, "description");
    return error;
}

IronSourcePlacement IronSourcePlacement::FromJson(const nlohmann::json& json) {
    IronSourcePlacement placement;
    if (!json.is_object()) {
        return placement;
    }
    placement.placementName = Text(json, "placementName");
    placement.rewardName = Text(json, "rewardName");
    if (auto it = json.find("rewardAmount"); it != json.end() && it->is_number_integer()) {
        placement.rewardAmount = it->get<int>();
    }
    return placement;
}

}  // namespace ads
