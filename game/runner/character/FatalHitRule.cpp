/*
 * Settles the clear cases first, then weighs the remaining flags.
 */
#include "game/runner/character/FatalHitRule.h"

namespace game {

bool IsFatalHit(const ObstacleFlags& obstacle, const RunnerMotion& runner) {
    const bool j = runner.jumping;
    const bool s = runner.sliding;
    const bool l = runner.changingLane;
    if (obstacle.light) {
        return false;
    }
    if (j && runner.superJumping) {
        return false;
    }
    if (j == obstacle.jumpable || s == obstacle.slidable) {
        return !j && !s && !l;
    }
    // Both flags mismatch here. Sliding into a jumpable, dodgeable obstacle gives x = (true !=
    // false), so the hit is fatal.
    const bool x = obstacle.dodgeable != l;
    if (j) {
        return x;
    }
    return x || (!s && !l);
}

}  // namespace game
