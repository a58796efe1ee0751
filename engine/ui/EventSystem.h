#pragma once
// The event system: turns the frame's pointers (touches and mouse buttons, as Input sampled
// them) into UI events on the objects under them, once per frame in the input section.
//
// A pointer going down enters the object under it and presses it (the first object upwards
// with a press or click handler); going up releases the pressed object and clicks it when it
// is still the click handler under the pointer and no drag took over; a touch then exits.
// Moving while down beyond the drag threshold begins a drag on the first drag handler
// upwards from where it went down; a drag on another object than the pressed one cancels the
// press (its release comes at once and no click follows). While the mouse is taken as finger 0
// (the setting "input.mouse_as_touch") its primary button arrives as that touch.

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class SceneObject;

class EventSystem {
public:
    // The topmost UI object at `position` (canvas pixels) that takes the pointer, or null.
    static SceneObject* RaycastAt(Vector2 position);
    // Whether the pointer is over a UI object that takes it (the mouse's -1 by default).
    static bool IsPointerOverGameObject(int pointerId = -1);

    // The selected object: the one that takes typed text.
    static SceneObject* CurrentSelectedGameObject();
    static void SetSelectedGameObject(SceneObject* selected);

    // Pixels a pressed pointer must move before a drag begins.
    static int PixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);

    // Raised after each click was delivered, with the object that took it.
    static Event<SceneObject&, const PointerEventData&>& Clicked();

    // Frame loop only.
    static void Process();
    static void Reset();
};

}  // namespace engine
