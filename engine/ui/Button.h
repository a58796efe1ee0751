#pragma once
// Button: raises OnClick when clicked with the primary button while active and interactable,
// after the calls scene data bound to its click.

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    std::vector<PersistentCall> _onClickCalls;
    Event<> _onClick;
};

}  // namespace engine
