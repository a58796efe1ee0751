#pragma once
// Named physics layers and the bit masks built from them. A scene object's layer is an index
// 0..31; a mask has bit `layer` set for every layer it takes in. The names come from the
// project's layer table (LayerMask.cpp), the same one the scene data is authored against.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = ~0;
    static constexpr int kIgnoreRaycastLayer = 2;
    // What a query takes in when the caller names no mask: every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // Index of the named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of the layer, or "" for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }

    // Whether `mask` takes in objects on `layer` (never for an out-of-range layer).
    static bool Contains(int mask, int layer);
};

}  // namespace engine
