/*
 * Switches a toggle's state and keeps its group membership in step with whether it is active.
 * Clicks and code both end in Set, which consults the joined group before raising anything.
 * Joining and leaving go through Join.
 */
#include "engine/ui/Toggle.h"

#include "engine/types/TypeRegistry.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    _group = group;
    // An inactive toggle only remembers the group; OnEnable joins it later.
    if (IsActive()) {
        Join(group);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() { Join(_group.Get()); }

void Toggle::OnDisable() { Join(nullptr); }

void Toggle::Join(ToggleGroup* group) {
    if (ToggleGroup* old = _joined.Get(); old != group && old != nullptr) {
        old->Unregister(*this);
    }
    _joined = group;
    if (group == nullptr) {
        return;
    }
    group->Register(*this);
    // A toggle that joins while on wins over the members already on.
    if (_isOn && IsActive()) {
        group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) {
        return;
    }
    ToggleGroup* group = _joined.Get();
    bool grouped = group != nullptr && group->IsActive() && IsActive();
    // Stored before the group is asked, so AnyTogglesOn sees the new state: switching off, it
    // counts only the others; switching on, it finds this one and lets them go off.
    _isOn = on;
    // The group's last toggle on stays on.
    if (!on && grouped && !group->AllowSwitchOff() && !group->AnyTogglesOn()) {
        _isOn = true;
        return;
    }
    if (on && grouped) {
        // The others go off first, so their events precede this toggle's own.
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        InvokePersistentCalls(_onValueChangedCalls, _isOn, *this);
        _onValueChanged.Invoke(_isOn);
    }
}

void Toggle::RegisterType() {
    TypeBuilder<Toggle>("Toggle")
        .Inherits<Selectable>()
        .Field("isOn", &Toggle::_isOn)
        .Field("group", &Toggle::_group)
        .Field("onValueChanged", &Toggle::_onValueChangedCalls);
}

}  // namespace engine
