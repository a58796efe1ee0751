#pragma once
// Toggle: an on/off switch flipped by a primary click while active and interactable. In a
// group, turning one on turns the others off, and the last one on cannot be turned off
// unless the group allows it. OnValueChanged is raised with the new state only when the
// state really changed, after the calls scene data bound to it.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void Join(ToggleGroup* group);

    bool _isOn = true;
    Ref<ToggleGroup> _group;
    Ref<ToggleGroup> _joined;  // the group that counts this toggle as a member
    std::vector<PersistentCall> _onValueChangedCalls;
    Event<bool> _onValueChanged;
};

}  // namespace engine
