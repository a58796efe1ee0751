#pragma once
// The coin sweep of the magnet and the flight: coins inside a box around the runner are handed
// to the collider, which pulls them in. Each power-up owns its fixed result slots, so the sweep
// allocates nothing; coins beyond the slots are caught in later frames.

#include <array>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"

namespace game {

class CharacterInputController;

using CoinQueryResults = std::array<engine::Ref<engine::Collider>, 20>;

void CatchCoins(CharacterInputController& controller, engine::Vector3 halfExtents, int layerMask,
                CoinQueryResults& results, bool includePremium);

}  // namespace game
