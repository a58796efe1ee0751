#pragma once
// The power-up kinds. The save file stores them by number and the backend's profile record
// by enumerator name, so neither the values nor the names may change.

#include <cstdint>

namespace game {

enum class ConsumableType : std::int32_t {
    NONE = 0,
    COIN_MAG = 1,
    SCORE_MULTIPLIER = 2,
    INVINCIBILITY = 3,
    SUPER_JUMP = 4,
    FLY = 5,
    COIN_MULTIPLIER = 6,
    MAX_COUNT = 7,
};

}  // namespace game
