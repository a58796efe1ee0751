#pragma once
// InstantiateAsset: builds an instance of an addressable object template at a world position
// and rotation, under a parent when one is given. Aborting it destroys the instance.

#include "engine/assets/AddressableHandle.h"
#include "engine/assets/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "foundation/addressables/keys/AddressableAsset.h"
#include "foundation/addressables/requests/AAddressableRequest.h"

namespace foundation {

class InstantiateAsset final : public AAddressableRequest<engine::Ref<engine::SceneObject>> {
public:
    InstantiateAsset(AddressableAsset<engine::Template> asset, engine::Vector3 position, engine::Quaternion rotation,
                     engine::Transform* parent, engine::CancellationToken cancellationToken);

protected:
    engine::Task<engine::Ref<engine::SceneObject>> TypedRun() override;
    void TypedAbort() override;

private:
    AddressableAsset<engine::Template> _asset;
    engine::Vector3 _position;
    engine::Quaternion _rotation;
    engine::Ref<engine::Transform> _parent;
    bool _hasParent = false;  // a parent destroyed before the run must not turn into "no parent"
    engine::AddressableHandle _handle;
};

}  // namespace foundation
