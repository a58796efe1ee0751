#pragma once
// A remembered purchase attempt (pending store) or a bought non-consumable (file store).

#include <string>

namespace billing {

struct PersistedProduct {
    PersistedProduct() = default;
    PersistedProduct(std::string requestGuid, std::string id, std::string sku, bool isAcknowledged)
        : requestGuid(std::move(requestGuid)), id(std::move(id)), sku(std::move(sku)), isAcknowledged(isAcknowledged) {}

    // The attempt's request id; empty in the non-consumable store.
    std::string requestGuid;
    // The store's purchase id, empty until the store confirms.
    std::string id;
    std::string sku;
    bool isAcknowledged = false;
};

}  // namespace billing
