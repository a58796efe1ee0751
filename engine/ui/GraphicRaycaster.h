#pragma once
// Which UI object the pointer is over: root canvases from the top of the stack down, and in
// each the graphics from the last drawn to the first. The first graphic that is a raycast
// target, contains the point and is not under a canvas group that lets raycasts through is
// the hit; a canvas takes the pointer only where such a graphic is, so an overlay blocks
// what lies below exactly where it draws something that catches the pointer.

#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

class GraphicRaycaster {
public:
    // The object of the graphic hit at `position` (canvas pixels), or null.
    static SceneObject* Raycast(Vector2 position);
};

}  // namespace engine
