#pragma once
// One place in the game where an ad is offered. The location name doubles as the key of the
// placement's server-side reward and as the "location" of its analytics events.

#include <string>
#include <utility>

#include "ads/config/AdConfig.h"
#include "engine/assets/Asset.h"

namespace ads {

class AdLocationConfig : public engine::Asset {
public:
    AdLocationConfig() = default;
    AdLocationConfig(std::string location, AdConfig::AdPlacementType adType,
                     AdConfig::BannerAdPosition position = AdConfig::BannerAdPosition::Top)
        : _location(std::move(location)), _adType(adType), _bannerAdPosition(position) {}

    const std::string& Location() const { return _location; }
    AdConfig::AdPlacementType AdPlacementType() const { return _adType; }
    AdConfig::BannerAdPosition AdPosition() const { return _bannerAdPosition; }

    std::string ToString() const;

    static void RegisterType();

private:
    std::string _location;
    AdConfig::AdPlacementType _adType = AdConfig::AdPlacementType::Rewarded;
    AdConfig::BannerAdPosition _bannerAdPosition = AdConfig::BannerAdPosition::Top;
};

}  // namespace ads
