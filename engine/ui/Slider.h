#pragma once
// Slider: a value between a minimum and a maximum, kept inside them (and whole when asked),
// set from code or by pressing and dragging along the slider's rectangle. OnValueChanged is
// raised with the new value only when the kept value changed, after the calls scene data bound
// to it. The fill and handle
// rectangles, when set, are anchored to show the value.

#include <array>
#include <string_view>
#include <utility>

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

template <class E>
struct EnumNames;
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::pair<SliderDirection, std::string_view>, 4> values{{
        {SliderDirection::LeftToRight, "LeftToRight"},
        {SliderDirection::RightToLeft, "RightToLeft"},
        {SliderDirection::BottomToTop, "BottomToTop"},
        {SliderDirection::TopToBottom, "TopToBottom"},
    }};
};

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float MinValue() const { return _minValue; }
    void SetMinValue(float min);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);
    Event<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void FollowPointer(const PointerEventData& eventData);
    void UpdateVisuals();

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    std::vector<PersistentCall> _onValueChangedCalls;
    Event<float> _onValueChanged;
};

}  // namespace engine
