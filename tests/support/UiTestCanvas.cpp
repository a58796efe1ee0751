/*
 * Holds the screen at a given size for the lifetime of one object and builds UI objects under it.
 * The builders are static and chain: AddCanvas returns the root that Element and Widget take as
 * parent, and Widget's result can be a parent in turn.
 */
#include "tests/support/UiTestCanvas.h"

#include "engine/core/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

UiTestCanvas::UiTestCanvas(int width, int height) {
    engine::Screen::SetSize(width, height);
}

UiTestCanvas::~UiTestCanvas() {
    // The size is set through static calls, so without this it would carry over into the next
    // test.
    engine::Screen::Reset();
}

engine::SceneObject& UiTestCanvas::AddCanvas(const std::string& name, int order) {
    engine::SceneObject& canvas = engine::SceneObject::Create(name);
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(order);
    return canvas;
}

engine::RectTransform& UiTestCanvas::Element(const std::string& name, engine::SceneObject& parent,
                                             const RectLayout& layout) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent.GetTransform());
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(layout.anchorMin);
    rect.SetAnchorMax(layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetAnchoredPosition(layout.position);
    rect.SetSizeDelta(layout.size);
    return rect;
}

engine::SceneObject& UiTestCanvas::Widget(const std::string& name, engine::SceneObject& parent,
                                          const RectLayout& layout) {
    // Element does the placing, so both kinds of child follow a layout identically; the Image is
    // the sole difference.
    engine::SceneObject& o = Element(name, parent, layout).GetSceneObject();
    o.AddComponent<engine::Image>();
    return o;
}

}  // namespace testsupport
