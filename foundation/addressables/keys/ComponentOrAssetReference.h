#pragma once
// A reference to an addressable asset chosen in the data, by its address. For a component
// type T it also accepts an object template that carries a T, which is how a screen names
// "the character whose template has this component".

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Addressables.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneObject.h"
#include "foundation/addressables/keys/AddressableValue.h"

namespace foundation {

template <class T>
class ComponentOrAssetReference {
public:
    ComponentOrAssetReference() = default;
    explicit ComponentOrAssetReference(std::string assetId) : _assetId(std::move(assetId)) {}

    const std::string& RuntimeKey() const { return _assetId; }
    // The catalogue knows the address.
    bool RuntimeKeyIsValid() const { return !_assetId.empty() && engine::Addressables::HasKey(_assetId); }

    bool ValidateAsset(const std::shared_ptr<const engine::Asset>& candidate) const {
        if (candidate == nullptr) {
            return false;
        }
        if constexpr (IsComponentType<T>) {
            auto source = std::dynamic_pointer_cast<const engine::Template>(candidate);
            return source != nullptr && engine::Addressables::Prototype(source).GetComponent<T>() != nullptr;
        } else {
            return dynamic_cast<const T*>(candidate.get()) != nullptr;
        }
    }

    // The asset at the asset key `path` must itself be a T.
    bool ValidateAsset(const std::string& path) const {
        if constexpr (IsComponentType<T>) {
            return false;
        } else {
            return engine::Assets::Exists(path) && engine::Assets::Load<T>(path) != nullptr;
        }
    }

private:
    std::string _assetId;
};

}  // namespace foundation
