#pragma once
// DataDeleteConfirmation: asks before the profile is reset. Confirming starts a fresh profile
// (saved at once) and redraws the menu.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class LoadoutState;

class DataDeleteConfirmation : public engine::Component {
public:
    void Open(LoadoutState* menu);
    void Confirm();
    void Deny() { Close(); }
    void Close();

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    engine::Ref<LoadoutState> m_LoadoutState;
};

}  // namespace game
