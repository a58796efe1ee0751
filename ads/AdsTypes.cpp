/*
 * Hands the work to the static RegisterType of each listed type, so a new ad type joins by one
 * more call in RegisterAdsTypes.
 */
#include "ads/AdsTypes.h"

#include "ads/config/AdConfig.h"
#include "ads/config/AdLocationConfig.h"
#include "ads/config/BasicAdInitializationStrategy.h"
#include "ads/ironsource/IronSourceSdkInitConfig.h"
#include "ads/utils/AdsMainThreadDispatcher.h"

namespace ads {

void RegisterAdsTypes() {
    AdConfig::RegisterType();
    AdLocationConfig::RegisterType();
    BasicAdInitializationStrategy::RegisterType();
    AdsMainThreadDispatcher::RegisterType();
    IronSourceSdkInitConfig::RegisterType();
}

}  // namespace ads
