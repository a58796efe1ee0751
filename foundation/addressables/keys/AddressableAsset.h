#pragma once
// AddressableAsset<T>: names one addressable T, by a reference chosen in the data or by a key
// given at run time. The reference wins when both are there.
//
// In documents: "<address>" (the reference), or {"_reference": "<address>"} and/or
// {"_runtimeOverrideKey": "<key>"}.

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>  // documents

#include "engine/types/FieldCodec.h"
#include "foundation/addressables/keys/ComponentOrAssetReference.h"
#include "foundation/addressables/keys/InternalAddressableThingBase.h"

namespace foundation {

template <class T>
class AddressableAsset final : public InternalAddressableThingBase {
public:
    AddressableAsset() = default;
    explicit AddressableAsset(ComponentOrAssetReference<T> reference) : _reference(std::move(reference)) {}
    explicit AddressableAsset(std::string runtimeKey) : _runtimeOverrideKey(std::move(runtimeKey)) {}

    std::string RuntimeKey() const override { return _reference ? _reference->RuntimeKey() : _runtimeOverrideKey; }
    // Only a reference can be valid: a run-time key is taken on trust.
    bool IsRuntimeKeyValid() const { return _reference && _reference->RuntimeKeyIsValid(); }

    // The same key as a holder of another type; nothing checks that the asset is one.
    template <class TOutput>
    AddressableAsset<TOutput> UnsafeTransmute() const {
        return AddressableAsset<TOutput>(RuntimeKey());
    }

    std::optional<ComponentOrAssetReference<T>> _reference;
    std::string _runtimeOverrideKey;
};

}  // namespace foundation

namespace engine {

template <class T>
struct FieldCodec<foundation::AddressableAsset<T>> {
    static void Read(const nlohmann::json& v, foundation::AddressableAsset<T>& out, LoadContext&) {
        out = foundation::AddressableAsset<T>();
        if (v.is_null()) {
            return;
        }
        if (v.is_string()) {
            out._reference.emplace(v.get<std::string>());
            return;
        }
        if (!v.is_object()) {
            throw FieldError("expected an address or {\"_reference\": ..., \"_runtimeOverrideKey\": ...}");
        }
        if (v.contains("_reference") && v["_reference"].is_string()) {
            out._reference.emplace(v["_reference"].get<std::string>());
        }
        if (v.contains("_runtimeOverrideKey") && v["_runtimeOverrideKey"].is_string()) {
            out._runtimeOverrideKey = v["_runtimeOverrideKey"].get<std::string>();
        }
    }
};

}  // namespace engine
