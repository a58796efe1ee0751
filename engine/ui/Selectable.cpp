#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetSceneObject()); }

}  // namespace engine
