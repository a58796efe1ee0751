#pragma once
// UnloadScene: unloads a loaded scene; the scene's load is released once the scene is gone.
// Aborting it before it ran leaves the scene to whoever holds it: the scene's handle is
// theirs, not this request's.

#include "engine/assets/AddressableHandle.h"
#include "foundation/addressables/requests/AAddressableRequest.h"
#include "foundation/addressables/requests/UnloadedScene.h"

namespace foundation {

class UnloadScene final : public AAddressableRequest<UnloadedScene> {
public:
    UnloadScene(engine::AddressableHandle sceneHandle, engine::UnloadSceneOptions options, engine::CancellationToken cancellationToken);

protected:
    engine::Task<UnloadedScene> TypedRun() override;
    void TypedAbort() override;

private:
    engine::UnloadSceneOptions _options = engine::UnloadSceneOptions::None;
    engine::AddressableHandle _handle;
    bool _ran = false;
};

}  // namespace foundation
