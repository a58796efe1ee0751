#pragma once
// What a pointer event handler is told: which pointer and button, where it is, where it went
// down, and which objects it entered, pressed and drags.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

enum class PointerButton : int { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    // Touches: the finger id. Mouse buttons not taken as touches: -1 left, -2 right, -3 middle.
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // canvas pixels, origin bottom left
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where it went down
    bool dragging = false;
    // Still a click: released over the object it pressed, and no drag took over.
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    Ref<SceneObject> pointerCurrentRaycast;  // the topmost UI object under it now
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;     // the object that took the press (or the click handler)
    Ref<SceneObject> rawPointerPress;  // the object under it when it went down
    Ref<SceneObject> pointerDrag;
    std::vector<Ref<SceneObject>> hovered;
};

}  // namespace engine
