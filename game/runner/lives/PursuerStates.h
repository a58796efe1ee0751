#pragma once
// The chaser's states; the animator reads them by number.

#include <cstdint>

namespace game {

enum class PursuerStates : std::int32_t { WarmUp = 0, Pursuing = 1, LastHit = 2, GameOver = 3 };

}  // namespace game
