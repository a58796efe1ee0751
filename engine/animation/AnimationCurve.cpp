/*
 * Evaluates a keyed curve and reads one from JSON, where keys are checked for shape and time
 * order.
 */
#include "engine/animation/AnimationCurve.h"

#include <cstddef>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // Finds the first key at or after the time; the end checks above make sure the loop stops
    // within ordered keys.
    std::size_t i = 1;
    while (_keys[i].time < time) {
        ++i;
    }
    const Keyframe& a = _keys[i - 1];
    const Keyframe& b = _keys[i];
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    const float t = (time - a.time) / span;
    // The Hermite weights. With flat slopes, values 0 and 10 and t = 0.25, h01 is 0.15625, giving
    // 1.5625.
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Slopes are per unit of time while t runs from 0 to 1, hence the factor span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& v, AnimationCurve& out, LoadContext&) {
    if (!v.is_object() || !v.contains("keys") || !v["keys"].is_array()) {
        throw FieldError("expected {\"keys\": [[time, value], ...]}");
    }
    std::vector<Keyframe> keys;
    for (const nlohmann::json& key : v["keys"]) {
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            throw FieldError("a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        Keyframe k;
        k.time = detail::ReadFloat(key[0]);
        k.value = detail::ReadFloat(key[1]);
        if (key.size() == 4) {
            k.inTangent = detail::ReadFloat(key[2]);
            k.outTangent = detail::ReadFloat(key[3]);
        }
        // Equal times are allowed and make a step in the curve.
        if (!keys.empty() && k.time < keys.back().time) {
            throw FieldError("curve keys must be in time order");
        }
        keys.push_back(k);
    }
    // Assigned last, so a bad key leaves the old curve untouched.
    out = AnimationCurve(std::move(keys));
}

}  // namespace engine
