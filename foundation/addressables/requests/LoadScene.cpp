/*
 * Starts a scene load with the stored mode and activation choice, waits for it and wraps its
 * handle as the result.
 */
#include "foundation/addressables/requests/LoadScene.h"

#include "engine/assets/Addressables.h"

namespace foundation {

LoadScene::LoadScene(AddressableScene asset, engine::LoadSceneMode mode, bool activateOnLoad,
                     engine::CancellationToken cancellationToken)
    : AAddressableRequest(std::move(cancellationToken)), _asset(std::move(asset)), _mode(mode), _activateOnLoad(activateOnLoad) {}

engine::Task<LoadedScene> LoadScene::TypedRun() {
    _handle = engine::Addressables::LoadSceneAsync(_asset.RuntimeKey(), _mode, _activateOnLoad, kPriority);
    co_await _handle.Completion();
    // The result gets a copy of the handle; the request keeps its own, so an abort after success
    // can still release the load.
    co_return LoadedScene(_handle);
}

void LoadScene::TypedAbort() {
    if (_handle.IsValid()) {
        engine::Addressables::Release(_handle);
    }
}

}  // namespace foundation
