#include "foundation/singleton/DontDestroyOnLoad.h"

#include "engine/scene/SceneManager.h"

namespace foundation {

void DontDestroyOnLoad::Awake() { engine::SceneManager::DontDestroyOnLoad(GetSceneObject()); }

}  // namespace foundation
