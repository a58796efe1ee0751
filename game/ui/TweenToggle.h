#pragma once
// TweenToggle: turns the TweenButton on its object into an on/off switch. Each click flips
// the observable selection; its listeners hear the new value before the button shows it.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "foundation/ObservableValue.h"
#include "game/ui/TweenButton.h"

namespace game {

class TweenToggle : public engine::Component {
public:
    bool Selected() const { return _selected.Value(); }
    void SetSelected(bool value);
    engine::EventId AddOnSelect(engine::Event<const bool&>::Handler handler) {
        return _selected.Changed().Add(std::move(handler));
    }
    void RemoveOnSelect(engine::EventId id) { _selected.Changed().Remove(id); }
    void ToggleSelection() { SetSelected(!Selected()); }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<TweenButton> _button;
    foundation::ObservableValue<bool> _selected;
    engine::EventId _clickSubscription = 0;
};

}  // namespace game
