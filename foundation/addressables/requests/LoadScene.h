#pragma once
// LoadScene: loads an addressable scene, single or additive, activated at once or later.
// Aborting it unloads the scene.

#include "engine/assets/AddressableHandle.h"
#include "engine/scene/SceneManager.h"  // LoadSceneMode
#include "foundation/addressables/keys/AddressableScene.h"
#include "foundation/addressables/requests/AAddressableRequest.h"
#include "foundation/addressables/requests/LoadedScene.h"

namespace foundation {

class LoadScene final : public AAddressableRequest<LoadedScene> {
public:
    // Scene loads of the library all go at this priority.
    static constexpr int kPriority = 100;

    LoadScene(AddressableScene asset, engine::LoadSceneMode mode, bool activateOnLoad, engine::CancellationToken cancellationToken);

protected:
    engine::Task<LoadedScene> TypedRun() override;
    void TypedAbort() override;

private:
    AddressableScene _asset;
    engine::LoadSceneMode _mode = engine::LoadSceneMode::Single;
    bool _activateOnLoad = true;
    engine::AddressableHandle _handle;
};

}  // namespace foundation
