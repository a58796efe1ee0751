#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace engine {
namespace {

// Spreads one seed word over the other three (Knuth's linear congruential multiplier); the
// "+ 1" keeps the state from ever being all zero, where xorshift would stay stuck.
std::array<std::uint32_t, 4> StateFromSeed(std::uint32_t seed) {
    constexpr std::uint32_t Multiplier = 1812433253U;
    std::array<std::uint32_t, 4> state{};
    state[0] = seed;
    for (std::size_t i = 1; i < state.size(); ++i) {
        state[i] = state[i - 1] * Multiplier + 1U;
    }
    return state;
}

std::uint32_t ClockSeed() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
}

std::array<std::uint32_t, 4>& GetState() {
    static std::array<std::uint32_t, 4> state = StateFromSeed(ClockSeed());
    return state;
}

}  // namespace

void Random::InitState(int seed) {
    GetState() = StateFromSeed(static_cast<std::uint32_t>(seed));
}

std::uint32_t Random::NextUInt() {
    std::array<std::uint32_t, 4>& s = GetState();
    std::uint32_t t = s[0] ^ (s[0] << 11U);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19U) ^ t ^ (t >> 8U);
    return s[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scaling the 32 bits instead of taking a remainder keeps small ranges free of modulo bias
    // in the low bits, and stays pure integer math.
    std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32U;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

float Random::Value() {
    constexpr std::uint32_t Mask = 0x7FFFFFU;
    return static_cast<float>(NextUInt() & Mask) / static_cast<float>(Mask);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // One operation per statement: a compiler may not fuse them into a multiply-add, whose
    // rounding differs, so every machine gets the same float.
    float span = maxInclusive - minInclusive;
    float scaled = span * Value();
    float value = minInclusive + scaled;
    // Rounding of the difference can step just past a bound.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

void Random::Reset() {
    GetState() = StateFromSeed(ClockSeed());
}

}  // namespace engine
