#pragma once
// AddressableScene: names an addressable scene, by a reference chosen in the data or by a key
// given at run time. The reference wins when both are there. Documents hold it as
// AddressableAsset does.

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>  // documents

#include "engine/assets/Addressables.h"
#include "engine/types/FieldCodec.h"
#include "foundation/addressables/keys/InternalAddressableThingBase.h"

namespace foundation {

class AddressableScene final : public InternalAddressableThingBase {
public:
    AddressableScene() = default;
    // The reference: the address of a scene in the catalogue.
    static AddressableScene FromReference(std::string sceneAddress) {
        AddressableScene scene;
        scene._reference = std::move(sceneAddress);
        return scene;
    }
    explicit AddressableScene(std::string runtimeKey) : _runtimeOverrideKey(std::move(runtimeKey)) {}

    std::string RuntimeKey() const override { return _reference ? *_reference : _runtimeOverrideKey; }
    bool IsRuntimeKeyValid() const { return _reference && !_reference->empty() && engine::Addressables::HasKey(*_reference); }

    std::optional<std::string> _reference;
    std::string _runtimeOverrideKey;
};

}  // namespace foundation

namespace engine {

template <>
struct FieldCodec<foundation::AddressableScene> {
    static void Read(const nlohmann::json& v, foundation::AddressableScene& out, LoadContext&);
};

}  // namespace engine
