/*
 * Finds the topmost graphic at a point by walking the hierarchy in reverse drawing order. Raycast
 * goes through the root canvases from the last, TopmostIn searches each one depth first, and Hits
 * decides for a single graphic; the first hit ends the search.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Hits(const Graphic& graphic, Vector2 position) {
    if (!graphic.IsAlive() || !graphic.Enabled() || !graphic.RaycastTarget()) {
        return false;
    }
    const RectTransform* rect = graphic.GetRectTransform();
    return rect != nullptr && rect->GetWorldRect().Contains(position) &&
           CanvasGroup::AllowsRaycasts(graphic.GetSceneObject());
}

bool HitsOwnGraphic(const SceneObject& object, Vector2 position) {
    for (const auto& component : object.Components()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic != nullptr && Hits(*graphic, position)) {
            return true;
        }
    }
    return false;
}

// Children draw over their parent, later siblings over earlier ones: search in reverse.
SceneObject* TopmostIn(SceneObject& object, Vector2 position) {
    const auto& children = object.GetTransform().Children();
    for (std::size_t i = children.size(); i-- > 0;) {
        SceneObject& child = children[i]->GetSceneObject();
        // Skips the whole subtree, so active children of an inactive object are not reached.
        if (!child.ActiveSelf() || child.IsDestroyRequested()) {
            continue;
        }
        if (SceneObject* hit = TopmostIn(child, position)) {
            return hit;
        }
    }
    // Children were tried first, so the object itself counts only where none of them was hit.
    return HitsOwnGraphic(object, position) ? &object : nullptr;
}

}  // namespace

SceneObject* GraphicRaycaster::Raycast(Vector2 position) {
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // Reading from the end relies on the list running from the bottom of the stack to the top.
    for (std::size_t i = canvases.size(); i-- > 0;) {
        if (SceneObject* hit = TopmostIn(canvases[i]->GetSceneObject(), position)) {
            return hit;
        }
    }
    return nullptr;
}

}  // namespace engine
