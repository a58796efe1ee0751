#pragma once
// Price-tier suffixes by country code. Nothing in this game calls it.

#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace billing {

class PriceTier {
public:
    const std::string& Suffix() const { return _suffix; }
    const std::vector<std::string>& Countries() const { return _countries; }

    std::string _name;
    std::string _suffix;
    std::vector<std::string> _countries;
};

class PriceTiers : public engine::Asset {
public:
    // The first tier in list order that lists the code (exact); else the default tier's.
    std::string GetSuffixByCountryCode(const std::string& countryCode) const;

    static void RegisterType();

    std::vector<PriceTier> _tiers;
    PriceTier _defaultTier;
};

}  // namespace billing
