/*
 * Hands the scene name on to the scene manager as given, and enters the component in the type
 * registry.
 */
#include "game/flow/LevelLoader.h"

#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void LevelLoader::LoadLevel(const std::string& name) { engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Single); }

void LevelLoader::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<LevelLoader>("LevelLoader");
}

}  // namespace game
