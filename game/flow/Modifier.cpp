#include "game/flow/Modifier.h"

namespace game {

void Modifier::OnRunStart(GameState& /*state*/) {}

void Modifier::OnRunTick(GameState& /*state*/) {}

bool Modifier::OnRunEnd(GameState& /*state*/) { return true; }

}  // namespace game
