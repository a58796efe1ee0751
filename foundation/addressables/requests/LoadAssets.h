#pragma once
// LoadAssets<T>: loads every addressable T under a label (or at an address), in catalogue
// order. For a component type T each template gives its T, or an empty entry when it has
// none, so the list keeps the length of what was loaded.

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AddressableHandle.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneObject.h"
#include "foundation/addressables/keys/AddressableLabel.h"
#include "foundation/addressables/keys/AddressableValue.h"
#include "foundation/addressables/requests/AAddressableRequest.h"
#include "foundation/addressables/requests/LoadedValue.h"

namespace foundation {

template <class T>
class LoadAssets final : public AAddressableRequest<LoadedValue<std::vector<AddressableValue<T>>>> {
public:
    using Value = AddressableValue<T>;
    using List = std::vector<Value>;

    LoadAssets(const AddressableLabel& label, engine::CancellationToken cancellationToken)
        : AAddressableRequest<LoadedValue<List>>(std::move(cancellationToken)), _key(label.RuntimeKey()) {}

protected:
    engine::Task<LoadedValue<List>> TypedRun() override {
        if constexpr (IsComponentType<T>) {
            _handle = engine::Addressables::LoadAssetsAsync<engine::Template>(_key);
        } else {
            _handle = engine::Addressables::LoadAssetsAsync<T>(_key);
        }
        co_await _handle.Completion();
        co_return LoadedValue<List>(_handle, ListOf(_handle));
    }

    void TypedAbort() override {
        if (LoadedValue<List>* result = this->TypedResult()) {
            result->Dispose();
            return;
        }
        if (_handle.IsValid()) {
            engine::Addressables::Release(_handle);
        }
    }

private:
    static List ListOf(const engine::AddressableHandle& handle) {
        List list;
        for (const std::shared_ptr<engine::Asset>& asset : handle.Results()) {
            if constexpr (IsComponentType<T>) {
                std::shared_ptr<const engine::Template> source = std::dynamic_pointer_cast<const engine::Template>(asset);
                list.push_back(Value(engine::Addressables::Prototype(source).GetComponent<T>()));
            } else {
                list.push_back(std::dynamic_pointer_cast<T>(asset));
            }
        }
        return list;
    }

    std::string _key;
    engine::AddressableHandle _handle;
};

}  // namespace foundation
