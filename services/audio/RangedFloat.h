#pragma once
// RangedFloat: a float range authored in data assets, drawn from uniformly.

namespace audio {

struct RangedFloat {
    float minValue = 1.0f;
    float maxValue = 1.0f;

    RangedFloat() = default;
    RangedFloat(float min, float max) : minValue(min), maxValue(max) {}

    // Between the ends, both included, from the shared generator; a range of one value
    // returns it without drawing.
    float RandomValue() const;

    static void RegisterType();
};

}  // namespace audio
