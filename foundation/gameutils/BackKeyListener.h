#pragma once
// Base of every screen and state that reacts to the device's back key (Escape on desktop).
// Each enabled listener tests the key itself each frame, so one release reaches all of them;
// there is no focus: screens and states decide among themselves.
// A subclass with per-frame work of its own overrides Update and calls the base first.

#include "engine/scene/Component.h"

namespace foundation {

class BackKeyListener : public engine::Component {
public:
    virtual void OnBackKey() = 0;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Update() override;
};

}  // namespace foundation
