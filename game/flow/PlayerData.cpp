#include "game/flow/PlayerData.h"

namespace game {

void PlayerData::Create() {
    if (s_Instance != nullptr) {
        return;
    }
    s_Instance = std::make_unique<PlayerData>();
}

void PlayerData::Destroy() { s_Instance.reset(); }

}  // namespace game
