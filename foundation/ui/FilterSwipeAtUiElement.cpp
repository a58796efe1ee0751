/*
 * Decides at the start of a drag who gets it, and holds to that until the drag ends. OnBeginDrag
 * stores the decision in _isDragging. While it is true the events stop here, otherwise each one is
 * forwarded to the outer view's scene object. Around a forwarded drag the virtual save, stop and
 * restore hooks switch the inner view's scrolling off and back on, and they do nothing in the base
 * class.
 */
#include "foundation/ui/FilterSwipeAtUiElement.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/ExecuteEvents.h"

namespace foundation {
namespace {

// Unit vector of the delta. A length near 0 gives the zero vector, which avoids dividing by it and
// passes no threshold in KeepsDrag.
engine::Vector2 Direction(engine::Vector2 delta) {
    const float length = delta.Magnitude();
    if (length <= 1e-5f) {
        return {0.0f, 0.0f};
    }
    return {delta.x / length, delta.y / length};
}

// Callers name Handler explicitly, since it cannot be deduced from a lambda. Without a live target
// the event is dropped.
template <class Handler>
void PassOn(const engine::Ref<engine::ScrollRect>& target, const std::function<void(Handler&)>& call) {
    if (target) {
        engine::ExecuteEvents::Execute<Handler>(&target->GetSceneObject(), call);
    }
}

}  // namespace

bool FilterSwipeAtUiElementNoScroll::KeepsDrag(engine::Vector2 delta) const {
    const engine::Vector2 dir = Direction(delta);
    return (std::abs(dir.y) > _verticalSensibility * 0.5f && _blockVerticalSwipe) ||
           (std::abs(dir.x) > _horizontalSensibility * 0.5f && _blockHorizontalSwipe);
}

void FilterSwipeAtUiElementNoScroll::OnBeginDrag(engine::PointerEventData& eventData) {
    // Must come before StopScrolling, which overwrites the flags saved here.
    SaveScrolling();
    if (KeepsDrag(eventData.delta)) {
        _isDragging = true;
        return;
    }
    StopScrolling();
    PassOn<engine::IBeginDragHandler>(_scrollTarget, [&eventData](engine::IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
}

void FilterSwipeAtUiElementNoScroll::OnDrag(engine::PointerEventData& eventData) {
    if (!_isDragging) {
        PassOn<engine::IDragHandler>(_scrollTarget, [&eventData](engine::IDragHandler& h) { h.OnDrag(eventData); });
    }
}

// Expects an OnBeginDrag before it, because the restore writes back the flags saved there. A kept
// drag is restored too, which changes nothing unless the flags were altered meanwhile.
void FilterSwipeAtUiElementNoScroll::OnEndDrag(engine::PointerEventData& eventData) {
    if (_isDragging) {
        _isDragging = false;
    } else {
        PassOn<engine::IEndDragHandler>(_scrollTarget, [&eventData](engine::IEndDragHandler& h) { h.OnEndDrag(eventData); });
    }
    RestoreScrolling();
}

// Looked up once. Without a scroll view on the object the Ref stays empty and the three hooks
// below do nothing.
void FilterSwipeAtUiElement::Awake() { _thisScrollRect = GetSceneObject().GetComponent<engine::ScrollRect>(); }

void FilterSwipeAtUiElement::SaveScrolling() {
    if (_thisScrollRect) {
        _initialVertical = _thisScrollRect->Vertical();
        _initialHorizontal = _thisScrollRect->Horizontal();
    }
}

void FilterSwipeAtUiElement::StopScrolling() {
    if (_thisScrollRect) {
        _thisScrollRect->SetVertical(false);
        _thisScrollRect->SetHorizontal(false);
    }
}

void FilterSwipeAtUiElement::RestoreScrolling() {
    if (_thisScrollRect) {
        _thisScrollRect->SetVertical(_initialVertical);
        _thisScrollRect->SetHorizontal(_initialHorizontal);
    }
}

void FilterSwipeAtUiElementNoScroll::RegisterType() {
    using engine::TypeBuilder;
    // The strings are the keys scene data uses, so renaming one breaks existing scenes even when
    // the member keeps its name.
    TypeBuilder<FilterSwipeAtUiElementNoScroll>("FilterSwipeAtUiElementNoScroll")
        .Field("_scrollTarget", &FilterSwipeAtUiElementNoScroll::_scrollTarget)
        .Field("_blockVerticalSwipe", &FilterSwipeAtUiElementNoScroll::_blockVerticalSwipe)
        .Field("_blockHorizontalSwipe", &FilterSwipeAtUiElementNoScroll::_blockHorizontalSwipe)
        .Field("_horizontalSensibility", &FilterSwipeAtUiElementNoScroll::_horizontalSensibility)
        .Field("_verticalSensibility", &FilterSwipeAtUiElementNoScroll::_verticalSensibility);
}

void FilterSwipeAtUiElement::RegisterType() {
    // Takes over the five fields registered for the base. The saved flags are runtime state and
    // stay unregistered.
    engine::TypeBuilder<FilterSwipeAtUiElement>("FilterSwipeAtUiElement").Inherits<FilterSwipeAtUiElementNoScroll>();
}

}  // namespace foundation
