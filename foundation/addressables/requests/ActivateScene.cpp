/*
 * Activates a scene through its load handle and keeps the activation's own handle apart, so an
 * abort can release one without the other.
 */
#include "foundation/addressables/requests/ActivateScene.h"

#include "engine/assets/Addressables.h"

namespace foundation {

ActivateScene::ActivateScene(engine::AddressableHandle sceneHandle, engine::CancellationToken cancellationToken)
    : AAddressableRequest(std::move(cancellationToken)), _handle(std::move(sceneHandle)) {}

engine::Task<engine::Scene*> ActivateScene::TypedRun() {
    _activation = engine::Addressables::ActivateSceneAsync(_handle);
    co_await _activation.Completion();
    // Read after the wait, because the handle gives no scene before activation.
    co_return _handle.GetScene();
}

void ActivateScene::TypedAbort() {
    if (_activation.IsValid()) {
        engine::Addressables::Release(_activation);
    }
}

}  // namespace foundation
