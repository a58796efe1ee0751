#pragma once
// RectTransform: the layout rectangle of a UI object, beside its Transform. The rectangle is
// placed in the parent's rectangle by anchors (fractions of the parent, min and max), a pivot
// (fraction of its own size), the pivot's offset from the anchor point (anchoredPosition) and
// the size beyond the anchors' span (sizeDelta). A root canvas's rectangle is the screen.
//
// Canvas pixels have their origin at the bottom left of the screen, as the pointer's do. The
// layout keeps the Transform in step: whenever a rectangle is computed, each object's local
// position is set to where its pivot falls in its parent, so world positions of UI objects
// are canvas pixels. A Transform moved directly (a drag that sets the position, a list that
// restores a saved local position) is taken over into anchoredPosition the next time the
// layout looks, so both ways of moving an element keep working.

#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    // The lower-left and upper-right corners relative to the anchors' corners.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // In the object's own space: the pivot is the origin.
    Rect GetRect() const;
    // In canvas pixels (the bounds of the corners, scale included).
    Rect GetWorldRect() const;

    // The RectTransform of the parent object, or null.
    RectTransform* ParentRect() const;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    bool IsRootCanvas() const;
    Vector2 AnchorPoint(const Rect& parent) const;
    // Takes over a direct move of the Transform, then writes the computed local position.
    void Sync() const;
    void SyncChain() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    // The local position last written; a Transform that no longer holds it was moved directly.
    mutable std::optional<Vector2> _written;
};

}  // namespace engine
