#pragma once
// Selectable: base of the widgets the user operates. It takes input only while interactable:
// its own flag and every canvas group above it allow interaction (CanvasGroup).

#include "engine/ui/UIBehaviour.h"

namespace engine {

void RegisterEngineTypes();

class Selectable : public UIBehaviour {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;

protected:
    Selectable() = default;

private:
    friend void RegisterEngineTypes();

    bool _interactable = true;
};

}  // namespace engine
