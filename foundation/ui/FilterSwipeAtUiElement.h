#pragma once
// Swipe filters for a scroll view nested inside another: a drag mostly along a blocked axis
// stays with the inner element, any other drag is passed on to the outer scroll view
// (_scrollTarget). With the default sensibility of 1 the split lies at a component of 0.5 of
// the drag's unit direction: a drag within 60 degrees of an axis counts for that axis. A drag
// of length 0 is always passed on.
//
// FilterSwipeAtUiElement sits on the inner scroll view and turns its scrolling off while a drag
// is passed on; FilterSwipeAtUiElementNoScroll sits on an element without a scroll view.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"  // ScrollRect holds its rectangles by handle
#include "engine/ui/ScrollRect.h"

namespace foundation {

class FilterSwipeAtUiElementNoScroll : public engine::Component,
                                       public engine::IBeginDragHandler,
                                       public engine::IDragHandler,
                                       public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Whether a drag starting with this delta stays with the inner element.
    bool KeepsDrag(engine::Vector2 delta) const;
    bool IsDragging() const { return _isDragging; }

    // Scene data.
    engine::Ref<engine::ScrollRect> _scrollTarget;
    bool _blockVerticalSwipe = false;
    bool _blockHorizontalSwipe = false;
    float _horizontalSensibility = 1.0f;
    float _verticalSensibility = 1.0f;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    // The inner view's own scrolling: kept at a begin, off while passing on, back at the end.
    virtual void SaveScrolling() {}
    virtual void StopScrolling() {}
    virtual void RestoreScrolling() {}

private:
    bool _isDragging = false;
};

class FilterSwipeAtUiElement : public FilterSwipeAtUiElementNoScroll {
public:
    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void SaveScrolling() override;
    void StopScrolling() override;
    void RestoreScrolling() override;

private:
    engine::Ref<engine::ScrollRect> _thisScrollRect;
    bool _initialHorizontal = false;
    bool _initialVertical = false;
};

}  // namespace foundation
