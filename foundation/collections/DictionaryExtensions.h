#pragma once
// Helpers over maps (std::map, std::unordered_map and maps derived from them).

#include <algorithm>  // std::stable_sort
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Random.h"  // the program's one generator

namespace foundation {

class DictionaryExtensions {
public:
    template <class K, class V>
    static void Deconstruct(const std::pair<const K, V>& kvp, K& key, V& value) {
        key = kvp.first;
        value = kvp.second;
    }

    // The value for `key`; null when there is no map or no such key.
    template <class Map>
    static const typename Map::mapped_type* ElementForKey(const Map* source, const typename Map::key_type& key) {
        if (source == nullptr) {
            return nullptr;
        }
        auto it = source->find(key);
        return it == source->end() ? nullptr : &it->second;
    }

    // Every entry of `second` is written into `first`, replacing the values of keys it has.
    template <class Map, class Source>
    static void ForceAppend(Map& first, const Source& second) {
        for (const auto& [key, value] : second) {
            first.insert_or_assign(key, value);
        }
    }

    // The value for `key`, default-constructed and stored first when it is missing.
    template <class Map>
    static typename Map::mapped_type& GetOrConstruct(Map& dictionary, const typename Map::key_type& key) {
        return dictionary.try_emplace(key).first->second;
    }

    template <class Map>
    static typename Map::mapped_type GetValueOrDefault(const Map& dictionary, const typename Map::key_type& key,
                                                       typename Map::mapped_type defaultValue) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? std::move(defaultValue) : it->second;
    }

    // For every key of `source`, its value is written into `dest`; `source` is unchanged.
    template <class Map, class Source>
    static void Merge(Map& dest, const Source& source) {
        for (const auto& [key, value] : source) {
            dest.insert_or_assign(key, value);
        }
    }

    // The entries in a random order. A standard map cannot keep an order of its own, so the
    // result is the list of entries in that order.
    template <class Map>
    static std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> Shuffle(const Map& source) {
        using Entry = std::pair<typename Map::key_type, typename Map::mapped_type>;
        std::vector<std::pair<int, Entry>> keyed;
        keyed.reserve(source.size());
        for (const auto& [key, value] : source) {
            keyed.emplace_back(engine::Random::Range(0, INT32_MAX), Entry(key, value));
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Entry> shuffled;
        shuffled.reserve(keyed.size());
        for (auto& item : keyed) {
            shuffled.push_back(std::move(item.second));
        }
        return shuffled;
    }
};

}  // namespace foundation
