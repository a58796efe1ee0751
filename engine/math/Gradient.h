#pragma once
// Gradient: a colour over 0..1 drawn through colour keys, blended linearly between keys; before
// the first key and after the last the end colours hold. A gradient without keys is white.
// In documents: {"keys": [[time, colour], ...]}, keys in time order, each colour as a Color
// field value ([r, g, b(, a)] or "#RRGGBB(AA)").

#include <vector>

#include <nlohmann/json.hpp>  // documents

#include "engine/math/Color.h"
#include "engine/types/FieldCodec.h"

namespace engine {

struct GradientColorKey {
    float time = 0.0f;
    Color color;
};

class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientColorKey> keys) : _keys(std::move(keys)) {}

    Color Evaluate(float time) const;
    const std::vector<GradientColorKey>& Keys() const { return _keys; }

private:
    std::vector<GradientColorKey> _keys;
};

template <>
struct FieldCodec<Gradient> {
    static void Read(const nlohmann::json& v, Gradient& out, LoadContext& context);
};

}  // namespace engine
