/*
 * Compares the screen's safe area with the last one fitted in each frame, and on a change turns
 * its pixel edges into anchor fractions of the screen size.
 */
#include "game/ui/RectSafeAreaAdjustment.h"

#include "engine/core/Platform.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void RectSafeAreaAdjustment::Update() {
    const engine::Rect area = engine::Screen::SafeArea();
    if (!(area == _lastSafeArea)) {
        ApplySafeArea(area);
    }
}

void RectSafeAreaAdjustment::ApplySafeArea(engine::Rect area) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // This overwrites the orientation set in the scene, so GetOrientation reports Horizontal from
    // then on.
    if (_ignoreVertical) {
        _orientation = Orientation::Horizontal;
    }
    engine::Vector2 min{area.x, area.y};
    engine::Vector2 max{area.x + area.width, area.y + area.height};
    // The named axis is the one that follows the safe area; the other is stretched over the full
    // screen. All takes neither branch and keeps both.
    if (_orientation == Orientation::Horizontal) {
        min.y = 0.0f;
        max.y = h;
    } else if (_orientation == Orientation::Vertical) {
        min.x = 0.0f;
        max.x = w;
    }
    _lastSafeArea = area;
    if (!panel || w <= 0.0f || h <= 0.0f) {
        return;
    }
    // On a screen 1000 wide, a safe area from x 50 with width 900 gives anchors 0.05 and 0.95.
    panel->SetAnchorMin({min.x / w, min.y / h});
    panel->SetAnchorMax({max.x / w, max.y / h});
}

void RectSafeAreaAdjustment::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<RectSafeAreaAdjustment>("RectSafeAreaAdjustment")
        .Field("panel", &RectSafeAreaAdjustment::panel)
        .Field("_orientation", &RectSafeAreaAdjustment::_orientation)
        .Field("_ignoreVertical", &RectSafeAreaAdjustment::_ignoreVertical);
}

}  // namespace game
