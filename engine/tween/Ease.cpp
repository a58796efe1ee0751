/*
 * Computes eased fractions without keeping any state: the input is clamped once, then the switch
 * picks one formula. The Quad, Cubic and Back Out curves are their In curves run from the other
 * end, which is what u = 1 - t is for.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual back overshoot: about 10 % past the end.
constexpr float kBack = 1.70158f;
// InOutBack draws each half at half height, so it takes a larger factor to keep the overshoot near
// 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float Cube(float x) {
    return x * x * x;
}

float InOutBack(float t) {
    if (t < 0.5f) {
        return (2.0f * t) * (2.0f * t) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut) / 2.0f;
    }
    // Over the second half u runs from -1 to 0. At t = 0.5 both formulas give 0.5, so the halves
    // meet without a jump.
    float u = 2.0f * t - 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(u);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 4.0f * Cube(u);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(kPi * t)) / 2.0f;
        case Ease::InBack:
            // At t = 0.5 this is 0.3377 - 0.4254, about -0.0877: below the start before it rises.
            return (kBack + 1.0f) * Cube(t) - kBack * t * t;
        case Ease::OutBack:
            return 1.0f - ((kBack + 1.0f) * Cube(u) - kBack * u * u);
        case Ease::InOutBack:
            return InOutBack(t);
    }
    // Reached only by a value that is none of the enumerators, which then moves linearly.
    return t;
}

}  // namespace engine
