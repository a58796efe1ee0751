#pragma once
// Easing curves for tweens: each maps the linear fraction of a tween's time (0..1) to the
// fraction of the way its value has gone. Back curves overshoot below 0 or above 1.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/types/FieldCodec.h"  // EnumNames

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// The eased fraction at `t`; `t` outside 0..1 is clamped.
float EaseValue(Ease ease, float t);

template <>
struct EnumNames<Ease> {
    static constexpr std::array<std::pair<Ease, std::string_view>, 13> values{{
        {Ease::Linear, "Linear"},
        {Ease::InQuad, "InQuad"},
        {Ease::OutQuad, "OutQuad"},
        {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"},
        {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"},
        {Ease::InSine, "InSine"},
        {Ease::OutSine, "OutSine"},
        {Ease::InOutSine, "InOutSine"},
        {Ease::InBack, "InBack"},
        {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},
    }};
};

}  // namespace engine
