/*
 * Computes UI rectangles from anchors, pivot, offset and size, and keeps each object's Transform
 * in line with them. Sync is the meeting point: it first adopts a position someone else wrote to
 * the Transform, then writes the computed one and remembers it for the next comparison. Setters
 * that change the layout call it before and after the change. Reading a world rectangle syncs the
 * parents first, so even const getters can move Transforms.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::SetAnchorMin(Vector2 anchor) {
    // Adopts a direct move while the old anchor still holds. After the change, the same local
    // position would be measured from the wrong anchor point.
    Sync();
    _anchorMin = anchor;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Sync();
    _anchorMax = anchor;
    Sync();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Sync();
    _pivot = pivot;
    Sync();
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Sync();
    _anchoredPosition = position;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Sync();
    _sizeDelta = size;
    Sync();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(_sizeDelta, Vector2(1, 1) - _pivot); }

void RectTransform::SetOffsetMin(Vector2 offset) {
    Sync();
    // Moves the lower-left corner and leaves the upper-right one in place: the size shrinks by the
    // change, and the pivot takes the share of it that keeps the far corner still.
    Vector2 change = offset - (_anchoredPosition - Mul(_sizeDelta, _pivot));
    _sizeDelta = _sizeDelta - change;
    _anchoredPosition = _anchoredPosition + Mul(change, Vector2(1, 1) - _pivot);
    Sync();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Sync();
    Vector2 change = offset - (_anchoredPosition + Mul(_sizeDelta, Vector2(1, 1) - _pivot));
    _sizeDelta = _sizeDelta + change;
    _anchoredPosition = _anchoredPosition + Mul(change, _pivot);
    Sync();
}

Rect RectTransform::GetRect() const {
    Vector2 size = _sizeDelta;
    if (IsRootCanvas()) {
        size = Canvas::ScreenSize();
    } else if (const RectTransform* parent = ParentRect()) {
        // A parent 1000 wide, anchors 0 to 1 and a size delta of -20 give a width of 980. Without
        // a parent rectangle the size delta is the whole size.
        size = Mul(parent->GetRect().Size(), _anchorMax - _anchorMin) + _sizeDelta;
    }
    Vector2 min = Vector2(0, 0) - Mul(_pivot, size);
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::GetWorldRect() const {
    // Corners go through every parent Transform, so those must be up to date first.
    SyncChain();
    Rect local = GetRect();
    const Transform& t = GetTransform();
    // All four corners are needed, as rotation or negative scale can make any of them the lowest
    // or leftmost.
    Vector3 corners[] = {t.TransformPoint({local.x, local.y, 0}), t.TransformPoint({local.x + local.width, local.y, 0}),
                         t.TransformPoint({local.x, local.y + local.height, 0}),
                         t.TransformPoint({local.x + local.width, local.y + local.height, 0})};
    Vector2 min{corners[0].x, corners[0].y};
    Vector2 max = min;
    for (const Vector3& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return Rect::MinMax(min, max);
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetSceneObject().ParentObject();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsRootCanvas() const {
    const Canvas* canvas = GetSceneObject().GetComponent<Canvas>();
    return canvas != nullptr && canvas->Enabled() && canvas->IsRootCanvas();
}

Vector2 RectTransform::AnchorPoint(const Rect& parent) const {
    // Between the two anchors, the pivot's fraction picks the reference point; with equal anchors
    // the pivot has no effect here.
    Vector2 anchor = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return parent.Min() + Mul(parent.Size(), anchor);
}

void RectTransform::Sync() const {
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    if (IsRootCanvas()) {
        Vector2 pivot = Mul(_pivot, Canvas::ScreenSize());
        // A root canvas is put where its pivot falls on the screen, (500, 250) for a centred pivot
        // on 1000 by 500, and only its depth is kept.
        t.SetPosition({pivot.x, pivot.y, t.Position().z});
        return;
    }
    const RectTransform* parent = ParentRect();
    Vector2 anchor = parent != nullptr ? AnchorPoint(parent->GetRect()) : Vector2();
    // Before the first write there is nothing to compare, so the stored anchored position wins
    // over whatever the Transform holds.
    if (_written && (local.x != _written->x || local.y != _written->y)) {
        _anchoredPosition = Vector2(local.x, local.y) - anchor;
    }
    // When the parent is resized, only the anchor point changes, so the anchored position stays
    // and the object follows its anchor.
    Vector2 placed = anchor + _anchoredPosition;
    t.SetLocalPosition({placed.x, placed.y, local.z});
    _written = placed;
}

void RectTransform::SyncChain() const {
    if (const RectTransform* parent = ParentRect()) {
        parent->SyncChain();
    }
    Sync();
}

void RectTransform::RegisterType() {
    TypeBuilder<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
}

}  // namespace engine
