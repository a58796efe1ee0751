#pragma once
// Where an ad stands in the framework: provider, opportunity, location, format, retries.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/config/AdConfig.h"
#include "ads/config/AdLocationConfig.h"

namespace ads {

struct RawAdContext {
    std::string ProviderName;
    // Absent and empty differ: the analytics listeners tell a never-made id from a reset one.
    std::optional<std::string> OpportunityId;
    std::shared_ptr<ads::AdLocationConfig> AdLocationConfig;
    AdConfig::AdPlacementType AdPlacementType = AdConfig::AdPlacementType::Interstitial;
    std::int32_t Retries = 0;

    // "" when the location asset is absent or has been destroyed.
    std::string Location() const;
    std::string ToString() const;
};

}  // namespace ads
