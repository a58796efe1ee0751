#pragma once
// The asset database: JSON documents in the assets folder, addressed by key. A key names the
// file without its ".json" ("tuning/run_balance" is assets/tuning/run_balance.json). Data
// assets are created through the type registry on first load and then shared; documents are
// parsed once. Tests can add documents and assets in memory.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>  // documents

#include "engine/assets/Asset.h"

namespace engine {

class Assets {
public:
    static std::filesystem::path PathOf(const std::string& key);
    // The parsed document, or null when it is missing or malformed (logged once per key).
    static const nlohmann::json* Document(const std::string& key);
    static bool Exists(const std::string& key);

    // The data asset of `key`, created on first load; null (logged) when the document is
    // missing, names an unregistered type or fails to read.
    static std::shared_ptr<Asset> Load(const std::string& key);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& key) {
        return std::dynamic_pointer_cast<T>(Load(key));
    }

    // The key of a scene's document: "scenes/" + name, unless the name is itself a key.
    static std::string SceneKey(const std::string& sceneName);

    static void AddDocument(const std::string& key, nlohmann::json document);
    static void Add(const std::string& key, std::shared_ptr<Asset> asset);
    // Forgets every cached document and asset (tests, shutdown).
    static void Clear();
};

}  // namespace engine
