/*
 * Translates between layer names, layer indices and bit masks through one table built at compile
 * time. GetMask resolves names with NameToLayer, and Contains tests a single bit of the result.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {
namespace {

// The engine's built-in layers (0..5) and the project's own (8..10). Unlisted indices are
// unnamed but usable by number.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = [] {
    std::array<std::string_view, LayerMask::kLayerCount> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Coin";
    names[9] = "Obstacle";
    names[10] = "PowerUp";
    return names;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed table entries are empty, so without this check an empty name would match layer 3.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (kLayerNames[layer] == name) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return std::string(kLayerNames[layer]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            // "UI" and "Coin" give 1 << 5 | 1 << 8 = 32 + 256 = 288.
            mask |= 1 << layer;
        }
    }
    return mask;
}

bool LayerMask::Contains(int mask, int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return false;
    }
    // The unsigned cast shifts zeros into masks that are negative as int, such as kAllLayers; the
    // shift binds before the &.
    return (static_cast<unsigned>(mask) >> layer & 1u) != 0;
}

}  // namespace engine
