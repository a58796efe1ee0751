#pragma once
// AnimationCurve: a value over time drawn through keys, each with a time, a value and the
// slopes on its two sides, evaluated piecewise as cubic Hermite segments (flat slopes give an
// ease in and out between keys). Before the first key and after the last the end values hold.
// In documents: {"keys": [[time, value], [time, value, inTangent, outTangent], ...]}, keys in
// time order.

#include <vector>

#include <nlohmann/json.hpp>  // documents

#include "engine/types/FieldCodec.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {}

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Keyframe> _keys;
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& v, AnimationCurve& out, LoadContext&);
};

}  // namespace engine
