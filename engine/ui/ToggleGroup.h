#pragma once
// ToggleGroup: at most one of its active toggles is on; without allowSwitchOff exactly one is
// (the first member is turned on at start when none is).

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other member off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;  // members unregister when disabled, so none dangles
};

}  // namespace engine
