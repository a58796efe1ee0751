/*
 * Registers Coin so that scene data can set its premium flag.
 */
#include "game/runner/character/Coin.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void Coin::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<Coin>("Coin").Field("isPremium", &Coin::isPremium);
}

}  // namespace game
