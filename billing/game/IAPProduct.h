#pragma once
// A product of the game's in-app table: its shop icon and its premium amount. The amount
// credited is the one the game backend answers; the table's is only shown.

#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"

namespace game {

class IAPProduct : public engine::Asset {
public:
    // The addressable address of the product's sprite.
    const std::string& Icon() const { return _icon; }
    std::int32_t HCAmount() const { return _hcAmount; }

    static void RegisterType();

    std::string _icon;
    std::int32_t _hcAmount = 0;
};

}  // namespace game
