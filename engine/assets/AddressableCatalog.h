#pragma once
// The catalogue of addressable assets: each entry maps an address (the key the game asks for,
// "Assets/Game/Art/Scenes/Shop.norvik") to the asset key of a document in assets/ and carries
// the labels it is listed under. Its document, assets/catalog.json:
//   {"entries": [{"address": "...", "asset": "scenes/Shop", "labels": ["characters"]}, ...]}
// Entries keep their document order, which is the order a label load returns them in.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>  // the catalogue document

namespace engine {

struct AddressableEntry {
    std::string address;
    std::string asset;
    std::vector<std::string> labels;
};

class AddressableCatalog {
public:
    // Entries without an address or an asset key are logged and skipped.
    static AddressableCatalog FromDocument(const nlohmann::json& document, const std::string& documentName);

    // A later entry with the same address replaces the earlier one in place.
    void Add(AddressableEntry entry);
    const AddressableEntry* Find(const std::string& address) const;
    // Every entry whose address is `key` or that carries the label `key`, in catalogue order.
    std::vector<const AddressableEntry*> WithAddressOrLabel(const std::string& key) const;
    bool Knows(const std::string& key) const { return !WithAddressOrLabel(key).empty(); }

private:
    std::vector<AddressableEntry> _entries;
};

}  // namespace engine
