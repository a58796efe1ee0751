#pragma once
// The billing manager's pending purchases: one entry per purchase attempt from the buy call
// until the game has received the purchase. Purchase ids reach only the sensitive log.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/IAppPurchaseConsumer.h"
#include "billing/persistence/PreferencesPersistence.h"

namespace billing {

class PendingPurchasesHelper {
public:
    static constexpr const char* Tag = "[PendingPurchasesHelper]";

    PendingPurchasesHelper() : _pendingPurchasesPersistence(PendingPurchasesPersistence::Deserialize()) {}

    const std::vector<PersistedProduct>& GetAllPendingPurchases() const {
        return _pendingPurchasesPersistence.PersistedProducts();
    }
    // A copy of the first entry of the sku, or nothing.
    std::optional<PersistedProduct> GetPendingPurchaseForSku(const std::string& sku);
    // The new attempt's request id (a random GUID).
    std::string InitPendingPurchase(const std::string& sku);
    // Removes the first entry of the sku, if any.
    void RemoveProductFromPersistence(const std::string& sku);

    // Stores the purchase id in the entry of the sku (IndexForDelivery), hands the purchase to the consumer
    // and, when it answers Success or PurchaseAlreadyConsumedByApp, removes that entry; then
    // passes the answer on.
    void SendToAppProcessThePurchase(const std::string& sku, const std::string& purchaseId,
                                     IAppPurchaseConsumer& consumer, ConsumerCallback onSuccess);
    void SendToAppProcessTheSubscription(const std::string& sku, const std::string& purchaseId,
                                         IAppPurchaseConsumer& consumer, ConsumerCallback onSuccess);

private:
    std::optional<std::size_t> IndexOfSku(const std::string& sku) const;
    // The entry a store purchase belongs to: the one holding its id, else the first of the sku
    // still without one, so a second purchase never overwrites the id of the first.
    std::optional<std::size_t> IndexForDelivery(const std::string& sku, const std::string& purchaseId) const;
    void Send(bool subscription, const std::string& sku, const std::string& purchaseId, IAppPurchaseConsumer& consumer,
              ConsumerCallback onSuccess);
    void RemoveEntry(const PersistedProduct& entry, const char* what);

    PendingPurchasesPersistence _pendingPurchasesPersistence;
    // The consumer may answer after this helper is gone (the manager destroyed mid-purchase).
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace billing
