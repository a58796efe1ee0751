#pragma once
// ScrollRect: a view that moves its content by dragging, along the axes it allows. The
// normalized position runs from 0 to 1 over the part of the content hidden by the view (0 left
// and bottom, 1 right and top). Content smaller than the view rests where its pivot puts it.
// Movement past the edges: unrestricted, clamped, or elastic (stretched while dragged, eased
// back on unscaled time once released). There is no inertia. OnValueChanged is raised with
// the normalized position in LateUpdate of every frame in which the content or the view
// moved or changed size, whoever moved it.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

template <class E>
struct EnumNames;
template <>
struct EnumNames<ScrollMovementType> {
    static constexpr std::array<std::pair<ScrollMovementType, std::string_view>, 3> values{{
        {ScrollMovementType::Unrestricted, "Unrestricted"},
        {ScrollMovementType::Elastic, "Elastic"},
        {ScrollMovementType::Clamped, "Clamped"},
    }};
};

class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The view's rectangle; this object's own when not set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool scrolls) { _horizontal = scrolls; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool scrolls) { _vertical = scrolls; }
    ScrollMovementType MovementType() const { return _movementType; }
    void SetMovementType(ScrollMovementType type) { _movementType = type; }
    // Seconds an elastic overshoot takes to ease most of the way back.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedOnAxis(0, position); }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedOnAxis(1, position); }
    bool IsDragging() const { return _dragging; }
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void LateUpdate() override;
    void OnDisable() override { _dragging = false; }

private:
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content, moved by `delta`, must come back to stay within the view.
    Vector2 Overshoot(Vector2 delta) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float position);
    // Moves the content by `delta` canvas pixels.
    void MoveContent(Vector2 delta);
    void EaseBack();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollMovementType _movementType = ScrollMovementType::Elastic;
    float _elasticity = 0.1f;
    Event<Vector2> _onValueChanged;

    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;  // the content's anchored position when the drag began
    bool _hasLast = false;
    Rect _lastContent;
    Rect _lastView;
};

}  // namespace engine
