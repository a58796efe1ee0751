/*
 * Hands a copy of the scene's handle to each unload or activation request it builds; the scene is
 * untouched until such a request runs.
 */
#include "foundation/addressables/requests/LoadedScene.h"

#include "foundation/addressables/requests/ActivateScene.h"
#include "foundation/addressables/requests/UnloadScene.h"

namespace foundation {

std::shared_ptr<UnloadScene> LoadedScene::Unload(engine::UnloadSceneOptions options, engine::CancellationToken token) const {
    return std::make_shared<UnloadScene>(_handle, options, std::move(token));
}

std::shared_ptr<ActivateScene> LoadedScene::Activate(engine::CancellationToken token) const {
    return std::make_shared<ActivateScene>(_handle, std::move(token));
}

}  // namespace foundation
