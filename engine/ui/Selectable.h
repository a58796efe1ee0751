#pragma once
// Selectable: base of the widgets the user operates. It takes input only while interactable:
// its own flag and every canvas group above it allow interaction (CanvasGroup).

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Selectable : public UIBehaviour {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    Selectable() = default;

private:
    bool _interactable = true;
};

}  // namespace engine
