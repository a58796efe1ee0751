/*
 * Holds one config per ad format and hands both back unchanged each time it is asked.
 */
#pragma once
// The strategy that answers the two configs it was authored with.

#include <memory>
#include <utility>

#include "ads/config/AdConfig.h"
#include "ads/config/IAdInitializationStrategy.h"
#include "engine/assets/Asset.h"

namespace ads {

class BasicAdInitializationStrategy : public engine::Asset, public IAdInitializationStrategy {
public:
    BasicAdInitializationStrategy() = default;
    BasicAdInitializationStrategy(std::shared_ptr<AdConfig> rewarded, std::shared_ptr<AdConfig> interstitial)
        : _rewardedAdConfig(std::move(rewarded)), _interstitialAdConfig(std::move(interstitial)) {}

    std::pair<std::shared_ptr<AdConfig>, std::shared_ptr<AdConfig>> Resolve() override {
        // The pair is interstitial first, the reverse of the constructor's parameters and the
        // fields; both halves have the same type, so the compiler cannot catch a swap.
        return {_interstitialAdConfig, _rewardedAdConfig};
    }

    static void RegisterType();

private:
    std::shared_ptr<AdConfig> _rewardedAdConfig;
    std::shared_ptr<AdConfig> _interstitialAdConfig;
};

}  // namespace ads
