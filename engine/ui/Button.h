#pragma once
// Button: raises OnClick when clicked with the primary button while active and interactable.

#include "engine/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> _onClick;
};

}  // namespace engine
