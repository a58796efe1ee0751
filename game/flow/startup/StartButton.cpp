/*
 * Creates the player's profile if there is none, moves a new one past its first level and then
 * asks for the game scene.
 */
#include "game/flow/startup/StartButton.h"

#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {

void StartButton::StartGame() {
    if (PlayerData::instance() == nullptr) {
        PlayerData::Create();
    }
    PlayerData& profile = *PlayerData::instance();
    // Only level 0 is changed, so a profile at 3 keeps its level and nothing is saved.
    if (profile.ftueLevel == 0) {
        profile.ftueLevel = 1;
        profile.TrySave();
    }
    engine::SceneManager::LoadScene(GameScene, engine::LoadSceneMode::Single);
}

void StartButton::RegisterType() {
    engine::TypeBuilder<StartButton>("StartButton").Method("StartGame", &StartButton::StartGame);
}

}  // namespace game
