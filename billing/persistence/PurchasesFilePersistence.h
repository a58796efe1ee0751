#pragma once
// The non-consumable products bought on this device, one binary file in the persistent data
// folder ("plp.ztcl"): an entry count, then per entry the request id, purchase id, sku and the
// acknowledged flag.

#include <filesystem>
#include <string>
#include <vector>

#include "billing/persistence/PersistedProduct.h"

namespace billing {

class PurchasesFilePersistence {
public:
    static constexpr const char* FileName = "plp.ztcl";

    static std::filesystem::path FilePath();

    void AddItem(PersistedProduct entry);
    // False with the reason in `error` when the file could not be written.
    bool Sync(std::string* error = nullptr);
    void ClearAll();
    // Reads the file when it exists, else starts an empty list. A file that cannot be read is
    // kept aside as "plp.ztcl.unreadable-<time>" (logged) and the list starts empty.
    void Load();

    static std::string Serialize(const std::vector<PersistedProduct>& products);
    // Throws engine::BinaryFormatError for a damaged image.
    static std::vector<PersistedProduct> Deserialize(const std::string& bytes);

    std::vector<PersistedProduct> products;
};

}  // namespace billing
