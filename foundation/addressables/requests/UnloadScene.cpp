/*
 * Swaps the scene's handle for the unload's when run, with a flag telling an abort which of the
 * two it would release.
 */
#include "foundation/addressables/requests/UnloadScene.h"

#include "engine/assets/Addressables.h"

namespace foundation {

UnloadScene::UnloadScene(engine::AddressableHandle sceneHandle, engine::UnloadSceneOptions options,
                         engine::CancellationToken cancellationToken)
    : AAddressableRequest(std::move(cancellationToken)), _options(options), _handle(std::move(sceneHandle)) {}

engine::Task<UnloadedScene> UnloadScene::TypedRun() {
    _ran = true;
    // The scene's handle is passed in before being overwritten; from here on an abort releases the
    // unload's handle.
    _handle = engine::Addressables::UnloadSceneAsync(_handle, _options);
    co_await _handle.Completion();
    co_return UnloadedScene{};
}

void UnloadScene::TypedAbort() {
    if (_ran && _handle.IsValid()) {
        engine::Addressables::Release(_handle);
    }
}

}  // namespace foundation
