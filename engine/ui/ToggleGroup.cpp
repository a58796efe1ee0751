/*
 * Holds the enabled toggles of a group and keeps them from being on together. Toggles register
 * themselves and report when they turn on; the group answers by calling Set on the others, which
 * in turn asks the group whether the last one may go off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/types/TypeRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    std::copy_if(_toggles.begin(), _toggles.end(), std::back_inserter(on), [](const Toggle* t) { return t->IsOn(); });
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = _allowSwitchOff;
    // Without this, the last member on would refuse to go off.
    _allowSwitchOff = true;
    // A copy: a value-changed handler may move toggles in or out of the group.
    std::vector<Toggle*> members = _toggles;
    for (Toggle* t : members) {
        t->Set(false, notify);
    }
    _allowSwitchOff = allow;
}

void ToggleGroup::Start() {
    if (!_allowSwitchOff && !_toggles.empty() && !AnyTogglesOn()) {
        _toggles.front()->SetIsOn(true);
    }
    std::vector<Toggle*> on = ActiveToggles();
    // Toggles set while the group is inactive do not consult it, so several may be on by now; the
    // earliest member stays on.
    if (on.size() > 1) {
        NotifyToggleOn(*on.front(), true);
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(_toggles, &toggle); }

// The toggle must already be on. Otherwise, in a group that forbids switching off, the last other
// member on would find no one else on and stay on.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Copied because handlers run by Set may change the membership.
    std::vector<Toggle*> members = _toggles;
    for (Toggle* t : members) {
        if (t != &toggle) {
            t->Set(false, notify);
        }
    }
}

void ToggleGroup::RegisterType() {
    TypeBuilder<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
}

}  // namespace engine
