#include "foundation/singleton/DontDestroyOnLoad.h"

#include "engine/SceneManager.h"

namespace foundation {

void DontDestroyOnLoad::Awake() { engine::SceneManager::DontDestroyOnLoad(GetSceneObject()); }

}  // namespace foundation
