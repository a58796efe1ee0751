/*
 * Keeps a slider's value within its bounds and turns pointer positions into values and values into
 * anchors. Code and pointer input both end in Set, which drops a request that changes nothing,
 * then stores, redraws and notifies in that order. Changing a bound or the rounding passes the
 * current value through Set again, so it can raise an event too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/types/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::SetMinValue(float min) {
    _minValue = min;
    Set(_value, true);
    // Set returns early when the value is unchanged, yet the new bound still shifts where it sits:
    // 5 moves from 0.5 to 0 when 0..10 becomes 5..10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    _maxValue = max;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Equal bounds would make the division below 0 / 0.
    if (_maxValue == _minValue) {
        return 0.0f;
    }
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    // Works for swapped bounds as well: from 5 to 1, a normalized 0.25 gives 4, and
    // NormalizedValue turns 4 back into 0.25.
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    // The value follows the finger from the first pixel, not only past the drag threshold.
    eventData.useDragThreshold = false;
    FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Tested again on each move, because the slider may be disabled or lose its interactability
    // while a drag is under way.
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    FollowPointer(eventData);
}

void Slider::Awake() {
    // Scene data fills the fields directly, past Set, so the loaded value is bounded here. No
    // event is raised, and the visuals are updated even if the value was already in range.
    _value = Clamp(_value);
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // std::clamp needs its lower bound first, so bounds given the wrong way round are put in
    // order.
    float lo = std::min(_minValue, _maxValue);
    float hi = std::max(_minValue, _maxValue);
    float kept = std::clamp(value, lo, hi);
    return _wholeNumbers ? std::round(kept) : kept;
}

void Slider::Set(float value, bool notify) {
    float kept = Clamp(value);
    // The kept value is compared, not the requested one: at the maximum, a still larger request
    // changes nothing and raises nothing.
    if (kept == _value) {
        return;
    }
    _value = kept;
    // Value and visuals are brought up to date before the callbacks, so a handler finds the slider
    // in its new state.
    UpdateVisuals();
    if (notify) {
        InvokePersistentCalls(_onValueChangedCalls, _value, *this);
        _onValueChanged.Invoke(_value);
    }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    Rect area = rect->GetWorldRect();
    float length = Vertical(_direction) ? area.height : area.width;
    if (length <= 0.0f) {
        return;
    }
    // For an area from x 100 to 300, a pointer at 250 is 150 along, or 0.75; right to left that
    // becomes 0.25. A pointer beyond either end counts as the end.
    float along = Vertical(_direction) ? eventData.position.y - area.y : eventData.position.x - area.x;
    float normalized = std::clamp(along / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(_direction) ? 1.0f - normalized : normalized);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    // The fill grows from the end where the minimum lies. At n = 0.25 it spans 0 to 0.25, or 0.75
    // to 1 when reversed, and the handle sits at the moving edge, 0.25 or 0.75.
    float from = Reversed(_direction) ? 1.0f - n : 0.0f;
    float to = Reversed(_direction) ? 1.0f : n;
    float at = Reversed(_direction) ? 1.0f - n : n;
    bool vertical = Vertical(_direction);
    if (RectTransform* fill = _fillRect.Get()) {
        // Across the sliding axis the anchors span the full 0 to 1.
        fill->SetAnchorMin(vertical ? Vector2(0, from) : Vector2(from, 0));
        fill->SetAnchorMax(vertical ? Vector2(1, to) : Vector2(to, 1));
    }
    if (RectTransform* handle = _handleRect.Get()) {
        handle->SetAnchorMin(vertical ? Vector2(0, at) : Vector2(at, 0));
        handle->SetAnchorMax(vertical ? Vector2(1, at) : Vector2(at, 1));
    }
}

void Slider::RegisterType() {
    // Only the calls bound in scene data are registered; listeners added through OnValueChanged
    // exist at run time alone.
    TypeBuilder<Slider>("Slider")
        .Inherits<Selectable>()
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("direction", &Slider::_direction)
        .Field("fillRect", &Slider::_fillRect)
        .Field("handleRect", &Slider::_handleRect)
        .Field("onValueChanged", &Slider::_onValueChangedCalls);
}

}  // namespace engine
