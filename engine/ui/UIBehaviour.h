#pragma once
// UIBehaviour: base of the UI components. Besides the component hooks it hears when a canvas
// group on its object or above changed (alpha, interactable, blocksRaycasts,
// ignoreParentGroups, or the group's own enabled state), so widgets that cache what the groups
// allow can refresh it.

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup;

class UIBehaviour : public Component {
public:
    // Active in the hierarchy and enabled.
    bool IsActive() const { return IsActiveAndEnabled(); }

protected:
    UIBehaviour() = default;

    virtual void OnCanvasGroupChanged() {}

private:
    friend class CanvasGroup;
};

}  // namespace engine
