#pragma once
// The UI tests' screen and canvases: sets the screen's size for the test and puts it back
// after, and builds canvases and the rectangles on them by name, the way scene data would.

#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace testsupport {

// Where a rectangle sits in its parent; the defaults are a new RectTransform's.
struct RectLayout {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{};
    engine::Vector2 size{100.0f, 100.0f};

    // Over the whole parent, grown by `size` (negative: an inset on each side of half of it).
    static RectLayout Stretched(engine::Vector2 size = {}) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, size}; }
};

class UiTestCanvas {
public:
    UiTestCanvas(int width, int height);
    ~UiTestCanvas();
    UiTestCanvas(const UiTestCanvas&) = delete;
    UiTestCanvas& operator=(const UiTestCanvas&) = delete;

    // A root canvas, drawn above those of lower `order`.
    static engine::SceneObject& AddCanvas(const std::string& name = "Canvas", int order = 0);
    // A child of `parent` with only a RectTransform.
    static engine::RectTransform& Element(const std::string& name, engine::SceneObject& parent,
                                          const RectLayout& layout = {});
    // A child with an Image too, so the pointer finds it.
    static engine::SceneObject& Widget(const std::string& name, engine::SceneObject& parent,
                                       const RectLayout& layout = {});
};

}  // namespace testsupport
