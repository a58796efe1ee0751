/*
 * Renders an ad's context as text for its location name and for a one-line dump.
 */
#include "ads/data/RawAdContext.h"

#include "foundation/utils/EnumNameTable.h"

namespace ads {

std::string RawAdContext::Location() const {
    // A non-null pointer is not enough, because the asset can be destroyed while still referenced.
    if (AdLocationConfig == nullptr || !AdLocationConfig->IsAlive()) {
        return "";
    }
    return AdLocationConfig->Location();
}

std::string RawAdContext::ToString() const {
    // An absent opportunity id prints like an empty one.
    std::string location = AdLocationConfig != nullptr ? "AdLocationConfig: " + AdLocationConfig->ToString() + ", " : "";
    return "[ProviderName: " + ProviderName + ", OpportunityId: " + OpportunityId.value_or("") + ", " + location +
           "AdPlacementType: " + foundation::EnumNameTable<AdConfig::AdPlacementType>::Text(AdPlacementType) +
           ", Retries: " + std::to_string(Retries) + "]";
}

}  // namespace ads
