#pragma once
// Canvas: the root of a UI tree drawn over the screen (screen-space overlay), as big as the
// screen. Canvases stack by sort order, higher on top; equal orders stack in scene order
// (persistent scene first, then loaded scenes in load order), later on top. Within a canvas,
// later objects in hierarchy order draw over earlier ones. A canvas inside another one is
// part of it and stacks with it. A canvas object without a RectTransform gets one.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas final : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    // The outermost enabled canvas this one belongs to (itself when it is a root).
    const Canvas& RootCanvas() const;

    // The size of a root canvas, in canvas pixels: the screen's.
    static Vector2 ScreenSize();
    // Active, enabled root canvases, bottom first.
    static std::vector<Canvas*> RootCanvases();

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;

private:
    int _sortingOrder = 0;
};

}  // namespace engine
