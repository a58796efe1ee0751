/*
 * Turns a left click into the calls bound in scene data, then the code listeners, and registers
 * those calls as the field onClick.
 */
#include "engine/ui/Button.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    InvokePersistentCalls(_onClickCalls, {}, *this);
    _onClick.Invoke();
}

void Button::RegisterType() {
    // Selectable must be registered before this runs, or Inherits throws.
    TypeBuilder<Button>("Button").Inherits<Selectable>().Field("onClick", &Button::_onClickCalls);
}

}  // namespace engine
