/*
 * Gives the type registry the field names of AdConfig, each bound to the private member that holds
 * its value.
 */
#include "ads/config/AdConfig.h"

#include "engine/types/TypeRegistry.h"

namespace ads {

void AdConfig::RegisterType() {
    engine::TypeBuilder<AdConfig>("AdConfig")
        .Field("_adIdIos", &AdConfig::_adIdIos)
        .Field("_adIdAndroid", &AdConfig::_adIdAndroid)
        .Field("_adType", &AdConfig::_adType);
}

}  // namespace ads
