/*
 * Picks a price suffix for a country by walking the tiers in order, with the default tier for an
 * empty or unlisted code, and registers the fields of both types.
 */
#include "billing/currency/PriceTiers.h"

#include <algorithm>

#include "engine/types/TypeRegistry.h"

namespace billing {

std::string PriceTiers::GetSuffixByCountryCode(const std::string& countryCode) const {
    if (countryCode.empty()) {
        return _defaultTier.Suffix();
    }
    // Order decides when tiers overlap: with "_low" listing PT and BR before "_other" listing BR,
    // BR gives "_low".
    for (const PriceTier& tier : _tiers) {
        if (std::find(tier.Countries().begin(), tier.Countries().end(), countryCode) != tier.Countries().end()) {
            return tier.Suffix();
        }
    }
    return _defaultTier.Suffix();
}

void PriceTiers::RegisterType() {
    engine::TypeBuilder<PriceTier>("PriceTier")
        .Field("_name", &PriceTier::_name)
        .Field("_suffix", &PriceTier::_suffix)
        .Field("_countries", &PriceTier::_countries);
    engine::TypeBuilder<PriceTiers>("PriceTiers")
        .Field("_tiers", &PriceTiers::_tiers)
        .Field("_defaultTier", &PriceTiers::_defaultTier);
}

}  // namespace billing
