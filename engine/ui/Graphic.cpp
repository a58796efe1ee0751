/*
 * Looks up the rectangle, canvas and fade a graphic draws with from its place in the hierarchy,
 * anew on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetSceneObject().GetComponent<RectTransform>(); }

const Canvas* Graphic::GetCanvas() const {
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    // A nested canvas gives way to its root.
    return canvas != nullptr ? &canvas->RootCanvas() : nullptr;
}

// Alpha 0.5 under an inherited 0.5 draws at 0.25.
float Graphic::DrawnAlpha() const { return _color.a * CanvasGroup::InheritedAlpha(GetSceneObject()); }

void Graphic::RegisterType() {
    TypeBuilder<Graphic>("Graphic").Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

}  // namespace engine
