#pragma once
// A map that scenes and data assets can hold: its stored form is a list of key/value entries,
// mirrored from the map before storing and back into it after loading. In a document it is
// a list of {"Key": ..., "Value": ...} objects.

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/types/FieldCodec.h"  // reading it from documents
#include "foundation/utils/ValueText.h"

namespace foundation {

template <class K, class V>
class SerializedDictionary : public std::map<K, V> {
public:
    struct KeyValuePair {
        K Key{};
        V Value{};

        KeyValuePair() = default;
        KeyValuePair(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}
    };

    std::vector<KeyValuePair>& KeyValuePairs() { return _keyValuePairs; }

    void OnBeforeSerialize() {
        _keyValuePairs.clear();
        for (const auto& [key, value] : *this) {
            _keyValuePairs.emplace_back(key, value);
        }
    }

    void OnAfterDeserialize() {
        this->clear();
        for (const KeyValuePair& entry : _keyValuePairs) {
            if (V* slot = AddLoadedEntry(entry.Key)) {
                *slot = entry.Value;
            }
        }
    }

    // The place of a loaded entry's value. The first entry of a key wins; a later one is an
    // authoring mistake, reported and left out (null) rather than stored under another key.
    V* AddLoadedEntry(const K& key) {
        auto [it, added] = this->try_emplace(key);
        if (!added) {
            engine::Log::Error("Skipped an entry whose key is already present: " + ValueText(key),
                               "SerializedDictionary");
            return nullptr;
        }
        return &it->second;
    }

private:
    std::vector<KeyValuePair> _keyValuePairs;
};

}  // namespace foundation

// Values are read straight into the map's nodes, which never move, so references inside them
// that the loader resolves later land in the map.
template <class K, class V>
struct engine::FieldCodec<foundation::SerializedDictionary<K, V>> {
    static void Read(const nlohmann::json& v, foundation::SerializedDictionary<K, V>& out, LoadContext& ctx) {
        if (!v.is_array()) {
            throw FieldError("expected a list of {\"Key\": ..., \"Value\": ...} entries");
        }
        out.clear();
        for (const nlohmann::json& entry : v) {
            if (!entry.is_object() || !entry.contains("Key")) {
                throw FieldError("expected an entry {\"Key\": ..., \"Value\": ...}");
            }
            K key{};
            FieldCodec<K>::Read(entry["Key"], key, ctx);
            V* slot = out.AddLoadedEntry(key);
            if (slot != nullptr && entry.contains("Value")) {
                FieldCodec<V>::Read(entry["Value"], *slot, ctx);
            }
        }
    }
};
