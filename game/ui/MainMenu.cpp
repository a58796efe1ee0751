/*
 * Passes the scene name straight to the engine's scene manager, and registers LoadScene by name so
 * that scene data can bind it.
 */
#include "game/ui/MainMenu.h"

#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void MainMenu::LoadScene(const std::string& name) { engine::SceneManager::LoadScene(name); }

void MainMenu::RegisterType() {
    engine::TypeBuilder<MainMenu>("MainMenu").Method("LoadScene", &MainMenu::LoadScene);
}

}  // namespace game
