/*
 * Registers the strategy with the engine's type registry under a string name, exposing its two ad
 * configs as fields.
 */
#include "ads/config/BasicAdInitializationStrategy.h"

#include "engine/types/TypeRegistry.h"

namespace ads {

void BasicAdInitializationStrategy::RegisterType() {
    engine::TypeBuilder<BasicAdInitializationStrategy>("BasicAdInitializationStrategy")
        .Field("_rewardedAdConfig", &BasicAdInitializationStrategy::_rewardedAdConfig)
        .Field("_interstitialAdConfig", &BasicAdInitializationStrategy::_interstitialAdConfig);
}

}  // namespace ads
