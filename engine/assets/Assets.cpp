/*
 * Turns keys into parsed JSON documents and shared asset objects, keeping both in one static
 * cache. Load asks Document for the JSON, which is read from disk on first use, then creates the
 * object its "type" names, caches it and fills in its fields. Documents that cannot be read or
 * parsed are remembered too, so the file is not tried again until AddDocument supplies that key or
 * Clear empties the cache.
 */
#include "engine/assets/Assets.h"

#include <fstream>
#include <map>
#include <set>

#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/types/FieldCodec.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

struct AssetCache {
    // Map nodes do not move, so a pointer returned by Document survives later insertions, though
    // not Clear.
    std::map<std::string, nlohmann::json> documents;
    std::set<std::string> failed;  // reported once
    std::map<std::string, std::shared_ptr<Asset>> assets;
};

AssetCache& Cache() {
    static AssetCache cache;
    return cache;
}

}  // namespace

std::filesystem::path Assets::PathOf(const std::string& key) {
    std::filesystem::path path = Application::AssetsPath() / key;
    // The suffix is appended, not substituted: "data.v2" becomes "data.v2.json", while a key
    // already ending in ".json" stays as it is.
    if (path.extension() != ".json") {
        path += ".json";
    }
    return path;
}

const nlohmann::json* Assets::Document(const std::string& key) {
    AssetCache& cache = Cache();
    if (auto it = cache.documents.find(key); it != cache.documents.end()) {
        return &it->second;
    }
    if (cache.failed.contains(key)) {
        return nullptr;
    }
    std::filesystem::path path = PathOf(key);
    std::optional<std::string> text = Files::ReadAll(path);
    if (!text) {
        cache.failed.insert(key);
        Log::Error("Asset '" + key + "' not found (" + path.string() + ")");
        return nullptr;
    }
    // Preset for text that parses but is something else, such as an array; a parse failure
    // supplies its own reason.
    std::string error = "not an object";
    std::optional<nlohmann::json> document = JsonText::Parse(*text, JsonText::MaxDepth(), &error);
    if (!document || !document->is_object()) {
        cache.failed.insert(key);
        Log::Error("Asset '" + key + "' is not a valid JSON object (" + path.string() + "): " + error, "Assets");
        return nullptr;
    }
    return &cache.documents.emplace(key, std::move(*document)).first->second;
}

// Does not parse anything, so a damaged file on disk still counts as existing.
bool Assets::Exists(const std::string& key) {
    return Cache().documents.contains(key) || Cache().assets.contains(key) || std::filesystem::exists(PathOf(key));
}

std::shared_ptr<Asset> Assets::Load(const std::string& key) {
    AssetCache& cache = Cache();
    if (auto it = cache.assets.find(key); it != cache.assets.end()) {
        return it->second;
    }
    const nlohmann::json* document = Document(key);
    if (document == nullptr) {
        return nullptr;
    }
    std::string type = document->value("type", "");
    std::shared_ptr<Asset> asset;
    if (type == "Template") {
        // A template takes its object document whole here, which is why the field reading below
        // skips it.
        asset = std::make_shared<Template>(document->value("object", nlohmann::json::object()));
    } else {
        asset = TypeRegistry::CreateAsset(type);
    }
    if (asset == nullptr) {
        Log::Error("Asset '" + key + "' has no loadable type ('" + type + "')");
        return nullptr;
    }
    asset->_key = key;
    // "tuning/run_balance" is named "run_balance". Without a slash, npos + 1 wraps to 0 and the
    // whole key is the name.
    asset->SetName(key.substr(key.find_last_of('/') + 1));
    // Cached before its fields are read, so assets that refer to each other load once.
    cache.assets[key] = asset;
    if (type != "Template") {
        const TypeInfo* info = TypeRegistry::Find(type);
        LoadContext context("asset '" + key + "'");
        info->ReadFields(info->fromAsset(asset.get()), document->value("fields", nlohmann::json::object()), context);
    }
    asset->OnLoaded();
    return asset;
}

std::string Assets::SceneKey(const std::string& sceneName) {
    if (sceneName.find('/') != std::string::npos) {
        return sceneName;
    }
    return "scenes/" + sceneName;
}

void Assets::AddDocument(const std::string& key, nlohmann::json document) {
    Cache().failed.erase(key);
    // Dropping the built asset makes the next Load use the new document; existing holders keep the
    // old object.
    Cache().assets.erase(key);
    Cache().documents[key] = std::move(document);
}

// The asset must not be null. It is stored as given: neither its name is set nor OnLoaded run.
void Assets::Add(const std::string& key, std::shared_ptr<Asset> asset) {
    asset->_key = key;
    Cache().assets[key] = std::move(asset);
}

void Assets::Clear() {
    AssetCache& cache = Cache();
    cache.documents.clear();
    cache.failed.clear();
    cache.assets.clear();
}

namespace detail {
// Sharing Load's cache lets a field that refers back to an asset still being read receive that
// same object.
std::shared_ptr<Asset> LoadAssetForField(const std::string& key) { return Assets::Load(key); }
}  // namespace detail

}  // namespace engine
