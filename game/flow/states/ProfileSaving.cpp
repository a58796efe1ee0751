#include "game/flow/states/ProfileSaving.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/flow/PlayerData.h"

namespace game {

void SaveProfileOrLog() {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        engine::Log::Error("The profile is not loaded; nothing to save");
        return;
    }
    try {
        profile->Save();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The profile could not be saved: ") + e.what());
    }
}

}  // namespace game
