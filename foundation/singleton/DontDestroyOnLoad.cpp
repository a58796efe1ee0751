/*
 * Hands the component's scene object to the scene manager on waking, and registers the type under
 * the name scene data refers to.
 */
#include "foundation/singleton/DontDestroyOnLoad.h"

#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"

namespace foundation {

void DontDestroyOnLoad::Awake() { engine::SceneManager::DontDestroyOnLoad(GetSceneObject()); }

void DontDestroyOnLoad::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<DontDestroyOnLoad>("DontDestroyOnLoad");
}

}  // namespace foundation
