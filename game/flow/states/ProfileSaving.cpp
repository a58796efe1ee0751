/*
 * Saves the loaded profile and hands back TrySave's own result; with no profile it logs an error
 * and returns false.
 */
#include "game/flow/states/ProfileSaving.h"

#include "engine/core/Log.h"
#include "game/flow/PlayerData.h"

namespace game {

bool SaveProfileOrLog() {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        engine::Log::Error("The profile is not loaded; nothing to save", "PlayerData");
        return false;
    }
    return profile->TrySave();
}

}  // namespace game
