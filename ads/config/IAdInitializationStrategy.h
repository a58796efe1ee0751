#pragma once
// Picks the ad units of the two formats once, when the ad service starts.

#include <memory>
#include <utility>

#include "ads/config/AdConfig.h"

namespace ads {

class IAdInitializationStrategy {
public:
    virtual ~IAdInitializationStrategy() = default;
    // (interstitial, rewarded): interstitial first.
    virtual std::pair<std::shared_ptr<AdConfig>, std::shared_ptr<AdConfig>> Resolve() = 0;
};

}  // namespace ads
