/*
 * Supplies small independent behaviours for scene objects: a recursive layer change, a drag
 * handler, a button action that opens a stored address, and a graphic kept transparent. They share
 * no state, and RegisterType makes the components known by name.
 */
#include "game/ui/LayoutWidgets.h"

#include "engine/core/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace game {

void Helpers::SetRendererLayerRecursive(engine::SceneObject& root, int layer) {
    if (root.GetComponent<engine::MeshRenderer>() != nullptr || root.GetComponent<engine::TrailRenderer>() != nullptr) {
        root.SetLayer(layer);
    }
    // The descent goes on even when this object has no renderer, so a mesh below a plain grouping
    // object is still reached.
    for (engine::Transform* child : root.GetTransform().Children()) {
        SetRendererLayerRecursive(child->GetSceneObject(), layer);
    }
}

void DragabbleUI::OnDrag(engine::PointerEventData& eventData) {
    GetTransform().SetPosition({eventData.position.x, eventData.position.y, 0.0f});
}

void DragabbleUI::RegisterType() { engine::TypeBuilder<DragabbleUI>("DragabbleUI"); }

void OpenURL::OpenURLOnClick() { engine::Application::OpenURL(websiteAddress); }

void OpenURL::RegisterType() {
    engine::TypeBuilder<OpenURL>("OpenURL")
        .Method("OpenURLOnClick", &OpenURL::OpenURLOnClick)
        .Field("websiteAddress", &OpenURL::websiteAddress);
}

void EmptyGraphic::Awake() {
    // Only the alpha is cleared, overriding a colour set before Awake: (1, 0, 0, 1) becomes (1, 0,
    // 0, 0).
    engine::Color color = GetColor();
    color.a = 0.0f;
    SetColor(color);
}

// Registered without the graphic's own fields: it has no colour to give and is always a target.
void EmptyGraphic::RegisterType() { engine::TypeBuilder<EmptyGraphic>("EmptyGraphic"); }

}  // namespace game
