#pragma once
// AddressableLabel: names every addressable asset under a label, by a label chosen in the data
// or by a key given at run time. The chosen label wins when both are there. Documents hold it
// as AddressableAsset does.

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>  // documents

#include "engine/types/FieldCodec.h"
#include "foundation/addressables/keys/InternalAddressableThingBase.h"

namespace foundation {

class AddressableLabel : public InternalAddressableThingBase {
public:
    AddressableLabel() = default;
    static AddressableLabel FromReference(std::string label) {
        AddressableLabel holder;
        holder._reference = std::move(label);
        return holder;
    }
    explicit AddressableLabel(std::string runtimeKey) : _runtimeOverrideKey(std::move(runtimeKey)) {}

    std::string RuntimeKey() const override { return _reference ? *_reference : _runtimeOverrideKey; }

    std::optional<std::string> _reference;
    std::string _runtimeOverrideKey;
};

}  // namespace foundation

namespace engine {

template <>
struct FieldCodec<foundation::AddressableLabel> {
    static void Read(const nlohmann::json& v, foundation::AddressableLabel& out, LoadContext&);
};

}  // namespace engine
