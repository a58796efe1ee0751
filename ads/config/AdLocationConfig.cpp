/*
 * Gives a location config its registered field names and a readable text form, with enum values
 * written as names.
 */
#include "ads/config/AdLocationConfig.h"

#include "engine/types/TypeRegistry.h"
#include "foundation/utils/EnumNameTable.h"

namespace ads {

// The position is printed whatever the placement type, so a rewarded location shows one too.
std::string AdLocationConfig::ToString() const {
    return "[Location: " + _location +
           ", AdPlacementType: " + foundation::EnumNameTable<AdConfig::AdPlacementType>::Text(_adType) +
           ", AdPosition: " + foundation::EnumNameTable<AdConfig::BannerAdPosition>::Text(_bannerAdPosition) + "]";
}

void AdLocationConfig::RegisterType() {
    engine::TypeBuilder<AdLocationConfig>("AdLocationConfig")
        .Field("_location", &AdLocationConfig::_location)
        .Field("_adType", &AdLocationConfig::_adType)
        .Field("_bannerAdPosition", &AdLocationConfig::_bannerAdPosition);
}

}  // namespace ads
