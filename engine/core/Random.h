#pragma once
// The game's one shared generator: xorshift128 over four 32-bit words. Every draw of a run
// comes from here, so a run replays from its seed. The arithmetic is fixed-width integer math
// with no standard-library distributions, whose results differ between implementations, so
// a seed gives the same sequence on every machine and compiler. Main thread only.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(int seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float between the two bounds, both included (in either order).
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float Value();
    // Seeds from the wall clock, as at start-up.
    static void Reset();

private:
    static std::uint32_t NextUInt();
};

}  // namespace engine
