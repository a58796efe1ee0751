#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    InvokePersistentCalls(_onClickCalls, {}, *this);
    _onClick.Invoke();
}

}  // namespace engine
