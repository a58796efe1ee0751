#pragma once
// The mediation SDK's own records, as its native side sends them (JSON objects).

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>  // reading the records

namespace ads {

struct IronSourceAdInfo {
    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::optional<double> revenue;
    std::string precision;

    static IronSourceAdInfo FromJson(const nlohmann::json& json);
};

// The impression carries the same six fields as the ad info.
struct IronSourceImpressionData : IronSourceAdInfo {
    static IronSourceImpressionData FromJson(const nlohmann::json& json);
};

struct IronSourceError {
    int code = 0;
    std::string description;

    static IronSourceError FromJson(const nlohmann::json& json);
};

struct IronSourcePlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;

    static IronSourcePlacement FromJson(const nlohmann::json& json);
};

}  // namespace ads
