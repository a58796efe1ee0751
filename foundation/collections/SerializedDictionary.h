#pragma once
// A map that scenes and data assets can hold: its stored form is a list of key/value entries,
// mirrored from the map before storing and back into it after loading.

#include <map>
#include <utility>
#include <vector>

#include "engine/Log.h"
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

    // The first entry of a key wins; a later one is an authoring mistake, reported and left
    // out rather than stored under some other key.
    void OnAfterDeserialize() {
        this->clear();
        for (const KeyValuePair& entry : _keyValuePairs) {
            if (!this->emplace(entry.Key, entry.Value).second) {
                engine::Log::Error("[SerializedDictionary] Skipped an entry whose key is already present: " +
                                   ValueText(entry.Key));
            }
        }
    }

private:
    std::vector<KeyValuePair> _keyValuePairs;
};

}  // namespace foundation
