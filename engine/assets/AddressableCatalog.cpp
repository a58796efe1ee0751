/*
 * Builds the address catalogue from its JSON document and answers lookups in it. Entries sit in
 * one vector that is searched from the front, which keeps document order and makes a label lookup
 * return entries in that order. Malformed entries are logged and left out, so one bad entry does
 * not cost the others.
 */
#include "engine/assets/AddressableCatalog.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Labels are optional: a missing or non-array list gives none, and items that are not strings are
// skipped without a message.
std::vector<std::string> ReadLabels(const nlohmann::json& entry) {
    std::vector<std::string> labels;
    if (!entry.contains("labels") || !entry["labels"].is_array()) {
        return labels;
    }
    for (const auto& label : entry["labels"]) {
        if (label.is_string()) {
            labels.push_back(label.get<std::string>());
        }
    }
    return labels;
}

}  // namespace

AddressableCatalog AddressableCatalog::FromDocument(const nlohmann::json& document, const std::string& documentName) {
    AddressableCatalog catalog;
    if (!document.contains("entries") || !document["entries"].is_array()) {
        Log::Error("The addressable catalogue " + documentName + " has no list of entries");
        return catalog;
    }
    for (const auto& entry : document["entries"]) {
        // An entry that is not an object becomes an empty address here, since value() throws on
        // other JSON types, and is then rejected below.
        std::string address = entry.is_object() ? entry.value("address", "") : "";
        std::string asset = entry.is_object() ? entry.value("asset", "") : "";
        if (address.empty() || asset.empty()) {
            Log::Error("An entry of the addressable catalogue " + documentName + " lacks an address or an asset key");
            continue;
        }
        catalog.Add(AddressableEntry{std::move(address), std::move(asset), ReadLabels(entry)});
    }
    return catalog;
}

void AddressableCatalog::Add(AddressableEntry entry) {
    auto same = std::find_if(_entries.begin(), _entries.end(),
                             [&entry](const AddressableEntry& e) { return e.address == entry.address; });
    // Overwriting in place keeps the entry's position, and so its rank in label results.
    if (same != _entries.end()) {
        *same = std::move(entry);
        return;
    }
    _entries.push_back(std::move(entry));
}

// The pointer leads into the vector, so a later Add may invalidate it.
const AddressableEntry* AddressableCatalog::Find(const std::string& address) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&address](const AddressableEntry& e) { return e.address == address; });
    return it != _entries.end() ? &*it : nullptr;
}

std::vector<const AddressableEntry*> AddressableCatalog::WithAddressOrLabel(const std::string& key) const {
    std::vector<const AddressableEntry*> found;
    for (const AddressableEntry& entry : _entries) {
        // Address and label are tested together, so an entry matching both ways is listed once.
        bool labelled = std::find(entry.labels.begin(), entry.labels.end(), key) != entry.labels.end();
        if (entry.address == key || labelled) {
            found.push_back(&entry);
        }
    }
    return found;
}

}  // namespace engine
