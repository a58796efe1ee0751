/*
 * Makes the settings asset known to the engine's type registry by tying each field name to its
 * member.
 */
#include "ads/ironsource/IronSourceSdkInitConfig.h"

#include "engine/types/TypeRegistry.h"

namespace ads {

void IronSourceSdkInitConfig::RegisterType() {
    // A new member needs its own Field line to be known here. Private members can be named because
    // this is a member function.
    engine::TypeBuilder<IronSourceSdkInitConfig>("IronSourceSdkInitConfig")
        .Field("_androidAppKey", &IronSourceSdkInitConfig::_androidAppKey)
        .Field("_iosAppKey", &IronSourceSdkInitConfig::_iosAppKey)
        .Field("_rewardedConfigs", &IronSourceSdkInitConfig::_rewardedConfigs)
        .Field("_interstitialConfigs", &IronSourceSdkInitConfig::_interstitialConfigs)
        .Field("_mediatedNetworks", &IronSourceSdkInitConfig::_mediatedNetworks)
        .Field("MediatedNetworksFiltered", &IronSourceSdkInitConfig::MediatedNetworksFiltered);
}

}  // namespace ads
