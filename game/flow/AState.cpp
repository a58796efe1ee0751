/*
 * Registers AState by name, with BackKeyListener as its base.
 */
#include "game/flow/AState.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void AState::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<AState>("AState").Inherits<foundation::BackKeyListener>();
}

}  // namespace game
