#pragma once
// LoadAsset<T>: loads one addressable T. A component type T loads its object template and
// yields the template's T (its dormant prototype's), empty when the template has none; the
// load is held all the same and released with the value.

#include <string>
#include <utility>

#include "engine/assets/AddressableHandle.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneObject.h"
#include "foundation/addressables/keys/AddressableAsset.h"
#include "foundation/addressables/keys/AddressableValue.h"
#include "foundation/addressables/requests/AAddressableRequest.h"
#include "foundation/addressables/requests/LoadedValue.h"

namespace foundation {

template <class T>
class LoadAsset final : public AAddressableRequest<LoadedValue<AddressableValue<T>>> {
public:
    using Value = AddressableValue<T>;

    LoadAsset(const AddressableAsset<T>& asset, engine::CancellationToken cancellationToken)
        : AAddressableRequest<LoadedValue<Value>>(std::move(cancellationToken)), _key(asset.RuntimeKey()) {}

protected:
    engine::Task<LoadedValue<Value>> TypedRun() override {
        if constexpr (IsComponentType<T>) {
            _handle = engine::Addressables::LoadAssetAsync<engine::Template>(_key);
        } else {
            _handle = engine::Addressables::LoadAssetAsync<T>(_key);
        }
        co_await _handle.Completion();
        co_return LoadedValue<Value>(_handle, ValueOf(_handle));
    }

    // Once the value exists it owns the load; before, the handle does.
    void TypedAbort() override {
        if (LoadedValue<Value>* result = this->TypedResult()) {
            result->Dispose();
            return;
        }
        if (_handle.IsValid()) {
            engine::Addressables::Release(_handle);
        }
    }

private:
    static Value ValueOf(const engine::AddressableHandle& handle) {
        if constexpr (IsComponentType<T>) {
            std::shared_ptr<const engine::Template> source = handle.ResultAs<engine::Template>();
            return Value(engine::Addressables::Prototype(source).GetComponent<T>());
        } else {
            return handle.ResultAs<T>();
        }
    }

    std::string _key;
    engine::AddressableHandle _handle;
};

}  // namespace foundation
