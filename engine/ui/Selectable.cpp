/*
 * Combines a widget's own flag with the canvas groups above it, asked afresh on each call, and
 * binds the flag to scene data.
 */
#include "engine/ui/Selectable.h"

#include "engine/types/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetSceneObject()); }

void Selectable::RegisterType() {
    TypeBuilder<Selectable>("Selectable").Field("interactable", &Selectable::_interactable);
}

}  // namespace engine
