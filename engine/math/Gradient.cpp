/*
 * Loads colour keys from JSON and samples them by time. Read rejects malformed or unordered keys
 * by throwing, because Evaluate searches on the assumption that times never decrease. Sampling
 * settles the empty and end cases first, then blends the two neighbouring keys.
 */
#include "engine/math/Gradient.h"

#include <cstddef>

namespace engine {

Color Gradient::Evaluate(float time) const {
    if (_keys.empty()) {
        return Color::White();
    }
    if (time <= _keys.front().time) {
        return _keys.front().color;
    }
    if (time >= _keys.back().time) {
        return _keys.back().color;
    }
    // A time strictly between the end keys stops this scan by the last key at the latest.
    std::size_t i = 1;
    while (_keys[i].time < time) {
        ++i;
    }
    const GradientColorKey& a = _keys[i - 1];
    const GradientColorKey& b = _keys[i];
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.color;
    }
    return Color::Lerp(a.color, b.color, (time - a.time) / span);
}

void FieldCodec<Gradient>::Read(const nlohmann::json& v, Gradient& out, LoadContext& context) {
    if (!v.is_object() || !v.contains("keys") || !v["keys"].is_array()) {
        throw FieldError("expected {\"keys\": [[time, colour], ...]}");
    }
    std::vector<GradientColorKey> keys;
    for (const nlohmann::json& key : v["keys"]) {
        if (!key.is_array() || key.size() != 2) {
            throw FieldError("a gradient key is [time, colour]");
        }
        GradientColorKey k;
        k.time = detail::ReadFloat(key[0]);
        FieldCodec<Color>::Read(key[1], k.color, context);
        // Equal times are accepted and make a hard colour step.
        if (!keys.empty() && k.time < keys.back().time) {
            throw FieldError("gradient keys must be in time order");
        }
        keys.push_back(k);
    }
    // Assigned last, so a throw above leaves out unchanged.
    out = Gradient(std::move(keys));
}

}  // namespace engine
