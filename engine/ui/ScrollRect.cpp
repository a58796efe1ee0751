/*
 * Scrolls a content rectangle behind a view by dragging or by a normalized position, and pulls it
 * back when it leaves the edges. A drag records where pointer and content started, and each move
 * is worked out from that start. Overshoot tells how far the content must go back; dragging and
 * easing both use it and, like the setters, move the content through MoveContent. LateUpdate eases
 * while no drag runs, then compares the bounds with the last ones and raises the change event, so
 * every source of movement is reported in one place.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Below this many pixels an elastic overshoot is taken as settled.
constexpr float kSettled = 0.001f;

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// The stretch a drag of `over` pixels past the edge shows: less and less as it grows.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // Approaches the view size but never reaches it. With a view of 200, 100 pixels past the edge
    // show as about 43: 100 * 0.55 / 200 = 0.275, and (1 - 1 / 1.275) * 200 = 43.1. The sign
    // follows `over`.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) {
        return viewport;
    }
    // Without a viewport of its own, the object's rectangle serves as the view; this can still be
    // null.
    return GetSceneObject().GetComponent<RectTransform>();
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Sets both axes even if dragging is switched off for one of them.
    SetNormalizedOnAxis(0, position.x);
    SetNormalizedOnAxis(1, position.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (eventData.button != PointerButton::Left || !IsActive() || content == nullptr) {
        return;
    }
    _dragging = true;
    // From where the finger went down: the content stays under it past the drag threshold.
    _pointerStart = eventData.pressPosition;
    _contentStart = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!_dragging || eventData.button != PointerButton::Left || !IsActive() || content == nullptr) {
        return;
    }
    Vector2 current = content->AnchoredPosition();
    // Measured from the start of the drag, not added up frame by frame, so the rubber band's
    // resistance does not build up over the frames.
    Vector2 wanted = _contentStart + (eventData.position - _pointerStart);
    Vector2 delta{_horizontal ? wanted.x - current.x : 0.0f, _vertical ? wanted.y - current.y : 0.0f};
    Vector2 back = Overshoot(delta);
    Vector2 view = ViewBounds().Size();
    for (int axis = 0; axis < 2; ++axis) {
        float over = Axis(back, axis);
        if (over == 0.0f) {
            continue;
        }
        // `over` points back towards the edge, so the negated stretch points outwards. Pulled 100
        // past a view of 200, the move loses 100 and regains about 43; when clamped it regains
        // nothing.
        float kept = _movementType == ScrollMovementType::Elastic ? -RubberDelta(over, Axis(view, axis)) : 0.0f;
        SetAxis(delta, axis, Axis(delta, axis) + over + kept);
    }
    MoveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        _dragging = false;
    }
}

void ScrollRect::LateUpdate() {
    if (_content.Get() == nullptr) {
        return;
    }
    // Easing during a drag would work against the pointer.
    if (!_dragging) {
        EaseBack();
    }
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    // The first pass only records the bounds, so showing the list raises no event.
    bool changed = _hasLast && (content != _lastContent || view != _lastView);
    _hasLast = true;
    // Stored before the listeners run, so a listener that scrolls is noticed at the next
    // LateUpdate.
    _lastContent = content;
    _lastView = view;
    if (changed) {
        _onValueChanged.Invoke(NormalizedPosition());
    }
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* viewport = Viewport();
    return viewport != nullptr ? viewport->GetWorldRect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    if (content == nullptr) {
        return {};
    }
    Rect bounds = content->GetWorldRect();
    Vector2 view = ViewBounds().Size();
    Vector2 pivot = content->Pivot();
    // Content smaller than the view counts as filling it, around where its pivot holds it.
    if (float excess = view.x - bounds.width; excess > 0.0f) {
        // Content 100 wide in a view of 300 has an excess of 200: a pivot of 0 keeps the left edge
        // and grows to the right, a pivot of 1 grows to the left.
        bounds.x -= excess * pivot.x;
        bounds.width = view.x;
    }
    if (float excess = view.y - bounds.height; excess > 0.0f) {
        bounds.y -= excess * pivot.y;
        bounds.height = view.y;
    }
    return bounds;
}

Vector2 ScrollRect::Overshoot(Vector2 delta) const {
    if (_movementType == ScrollMovementType::Unrestricted) {
        return {};
    }
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    Vector2 min = content.Min() + delta;
    Vector2 max = content.Max() + delta;
    Vector2 back;
    if (_horizontal) {
        // The widened bounds are never narrower than the view, so a gap on one side is closed
        // without opening one on the other. With the view starting at 0 and the content's left
        // edge at 30, the result is -30.
        back.x = min.x > view.x ? view.x - min.x : (max.x < view.Max().x ? view.Max().x - max.x : 0.0f);
    }
    if (_vertical) {
        back.y = max.y < view.Max().y ? view.Max().y - max.y : (min.y > view.y ? view.y - min.y : 0.0f);
    }
    return back;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
    float offset = Axis(view.Min(), axis) - Axis(content.Min(), axis);
    // With nothing hidden there is nothing to divide by, so the answer is one end or the other.
    if (hidden <= 0.0f) {
        return offset > 0.0f ? 1.0f : 0.0f;
    }
    // 0 shows the left or bottom end and 1 the right or top. Content 500 tall in a view of 200
    // hides 300; starting 150 below the view, it stands at 0.5.
    return offset / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float position) {
    if (_content.Get() == nullptr) {
        return;
    }
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
    // The inverse of the reading above: with 300 hidden and the view starting at 0, position 0.25
    // puts the content's lower edge at -75.
    float wantedMin = Axis(view.Min(), axis) - std::clamp(position, 0.0f, 1.0f) * hidden;
    Vector2 delta;
    SetAxis(delta, axis, wantedMin - Axis(content.Min(), axis));
    MoveContent(delta);
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* content = _content.Get();
    if (content == nullptr || (delta.x == 0.0f && delta.y == 0.0f)) {
        return;
    }
    const Transform* parent = content->GetTransform().Parent();
    Vector3 scale = parent != nullptr ? parent->LossyScale() : Vector3::One();
    // Bounds are in canvas pixels, but the anchored position is in the parent's units: under a
    // scale of 2, 30 pixels are 15 units. A zero scale passes the value on undivided.
    Vector2 local{scale.x != 0.0f ? delta.x / scale.x : delta.x, scale.y != 0.0f ? delta.y / scale.y : delta.y};
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
}

void ScrollRect::EaseBack() {
    Vector2 back = Overshoot({});
    if (back.Magnitude() < kSettled) {
        return;
    }
    // Unrestricted movement has already left above with no overshoot, so this snaps clamped
    // content, and elastic content whose elasticity would make the division below invalid.
    if (_movementType != ScrollMovementType::Elastic || _elasticity <= 0.0f) {
        MoveContent(back);
        return;
    }
    // Unscaled time keeps the easing going while the game is paused by time scale. With an
    // elasticity of 0.1, a frame of 0.016 s covers 16% of the remaining way; the cap lets a long
    // frame stop at the edge.
    float share = std::min(1.0f, Time::UnscaledDeltaTime() / _elasticity);
    Vector2 step = back * share;
    // Shares of a shrinking rest would never quite arrive, so the last bit is taken in one step.
    if ((back - step).Magnitude() < kSettled) {
        step = back;
    }
    MoveContent(step);
}

void ScrollRect::RegisterType() {
    // Only the settings are registered; drag state and the last bounds belong to the running
    // object.
    TypeBuilder<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::_content)
        .Field("viewport", &ScrollRect::_viewport)
        .Field("horizontal", &ScrollRect::_horizontal)
        .Field("vertical", &ScrollRect::_vertical)
        .Field("movementType", &ScrollRect::_movementType)
        .Field("elasticity", &ScrollRect::_elasticity);
}

}  // namespace engine
