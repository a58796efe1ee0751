/*
 * Ties an accessory's name, prices and icon to the strings scene data uses, so a member can be
 * renamed only if its string stays.
 */
#include "game/runner/character/CharacterAccessories.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void CharacterAccessories::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<CharacterAccessories>("CharacterAccessories")
        .Field("accessoryName", &CharacterAccessories::accessoryName)
        .Field("cost", &CharacterAccessories::cost)
        .Field("premiumCost", &CharacterAccessories::premiumCost)
        .Field("accessoryIcon", &CharacterAccessories::accessoryIcon);
}

}  // namespace game
