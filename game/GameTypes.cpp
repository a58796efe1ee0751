#include "game/GameTypes.h"

#include "engine/TypeRegistry.h"
#include "game/flow/AState.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoader.h"

namespace game {

void RegisterGameTypes() {
    using engine::TypeBuilder;
    TypeBuilder<AState>("AState").Inherits<foundation::BackKeyListener>();
    TypeBuilder<GameManager>("GameManager").Field("_states", &GameManager::_states);
    TypeBuilder<LevelLoader>("LevelLoader");
}

}  // namespace game
