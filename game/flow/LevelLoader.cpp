#include "game/flow/LevelLoader.h"

#include "engine/scene/SceneManager.h"

namespace game {

void LevelLoader::LoadLevel(const std::string& name) { engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Single); }

}  // namespace game
