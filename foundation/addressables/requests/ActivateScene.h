#pragma once
// ActivateScene: builds a scene that was loaded without activation. Aborting it stops a
// pending activation; the scene's load stays with whoever holds it.

#include "engine/assets/AddressableHandle.h"
#include "engine/scene/Scene.h"
#include "foundation/addressables/requests/AAddressableRequest.h"

namespace foundation {

class ActivateScene final : public AAddressableRequest<engine::Scene*> {
public:
    ActivateScene(engine::AddressableHandle sceneHandle, engine::CancellationToken cancellationToken);

protected:
    engine::Task<engine::Scene*> TypedRun() override;
    void TypedAbort() override;

private:
    engine::AddressableHandle _handle;
    engine::AddressableHandle _activation;
};

}  // namespace foundation
