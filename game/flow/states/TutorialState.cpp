/*
 * Registers the type name with GameState as its base and no fields of its own.
 */
#include "game/flow/states/TutorialState.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void TutorialState::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<TutorialState>("TutorialState").Inherits<GameState>();
}

}  // namespace game
