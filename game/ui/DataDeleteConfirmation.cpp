/*
 * Drives the dialog that resets the profile. Open shows it and remembers the menu, Confirm resets
 * and refreshes that menu, and both answers end in Close.
 */
#include "game/ui/DataDeleteConfirmation.h"

#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/LoadoutState.h"

namespace game {

void DataDeleteConfirmation::Open(LoadoutState* menu) {
    GetSceneObject().SetActive(true);
    m_LoadoutState = menu;
}

void DataDeleteConfirmation::Confirm() {
    // The reset precedes Refresh so that the menu redraws from the new profile. If the menu is
    // gone, the reset still takes place.
    PlayerData::NewSave();
    // The booster selection is dropped by Refresh: a fresh profile owns no booster.
    if (LoadoutState* menu = m_LoadoutState.Get()) {
        menu->Refresh();
    }
    Close();
}

void DataDeleteConfirmation::Close() { GetSceneObject().SetActive(false); }

void DataDeleteConfirmation::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<DataDeleteConfirmation>("DataDeleteConfirmation")
        .Method("Confirm", &DataDeleteConfirmation::Confirm)
        .Method("Deny", &DataDeleteConfirmation::Deny)
        .Method("Close", &DataDeleteConfirmation::Close);
}

}  // namespace game
