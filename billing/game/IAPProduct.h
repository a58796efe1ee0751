#pragma once
// A product of the game's in-app table: its shop icon and its premium amount. The amount
// credited is the one the game backend answers; the table's is only shown.

#include <cstdint>

#include "engine/assets/Asset.h"
#include "engine/render/Sprite.h"
#include "foundation/addressables/keys/AddressableAsset.h"

namespace game {

class IAPProduct : public engine::Asset {
public:
    // The product's sprite, by its addressable address.
    const foundation::AddressableAsset<engine::Sprite>& Icon() const { return _icon; }
    std::int32_t HCAmount() const { return _hcAmount; }

    static void RegisterType();

    foundation::AddressableAsset<engine::Sprite> _icon;
    std::int32_t _hcAmount = 0;
};

}  // namespace game
