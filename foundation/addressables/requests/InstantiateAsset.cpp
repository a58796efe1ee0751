/*
 * Builds an instance at a fixed place and keeps its handle, through which an abort releases it,
 * whether still pending or finished.
 */
#include "foundation/addressables/requests/InstantiateAsset.h"

#include <stdexcept>

#include "engine/assets/Addressables.h"

namespace foundation {

InstantiateAsset::InstantiateAsset(AddressableAsset<engine::Template> asset, engine::Vector3 position,
                                   engine::Quaternion rotation, engine::Transform* parent,
                                   engine::CancellationToken cancellationToken)
    : AAddressableRequest(std::move(cancellationToken)),
      _asset(std::move(asset)),
      _position(position),
      _rotation(rotation),
      _parent(parent),
      _hasParent(parent != nullptr) {}

engine::Task<engine::Ref<engine::SceneObject>> InstantiateAsset::TypedRun() {
    // The reference reads as empty once the parent is destroyed, and passing that on would build
    // an unparented instance. The throw ends in Fire, which marks the request Faulted.
    if (_hasParent && !_parent) {
        throw std::logic_error("The parent for an instance of '" + _asset.RuntimeKey() + "' was destroyed");
    }
    _handle = engine::Addressables::InstantiateAsync(_asset.RuntimeKey(), _position, _rotation, _parent.Get());
    co_await _handle.Completion();
    co_return _handle.Instance();
}

void InstantiateAsset::TypedAbort() {
    // Still unset if the request never ran or stopped at the parent check.
    if (_handle.IsValid()) {
        engine::Addressables::Release(_handle);
    }
}

}  // namespace foundation
