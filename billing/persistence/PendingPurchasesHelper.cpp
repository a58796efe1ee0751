/*
 * Tracks each purchase attempt from the buy call until the game confirms it, in a list that is
 * saved on every change. InitPendingPurchase adds an entry without a store id; a delivery then
 * writes the id into a matching entry, saves, and calls the consumer. The consumer's answer
 * decides whether the entry is removed, and is passed on in either case. Entries are found again
 * by request id and sku, since indexes shift when others are removed.
 */
#include "billing/persistence/PendingPurchasesHelper.h"

#include "billing/BillingLogger.h"
#include "foundation/plugins/CallbackObjectName.h"

namespace billing {

std::optional<std::size_t> PendingPurchasesHelper::IndexOfSku(const std::string& sku) const {
    const std::vector<PersistedProduct>& entries = _pendingPurchasesPersistence.PersistedProducts();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].sku == sku) {
            return i;
        }
    }
    return std::nullopt;
}

// The whole list is searched before an entry without an id is accepted, so an exact match further
// on wins. With "gems" entries holding no id and "B", a delivery of "B" gives index 1 and a
// delivery of "C" gives index 0. When each "gems" entry holds some other id, the result is
// nothing.
std::optional<std::size_t> PendingPurchasesHelper::IndexForDelivery(const std::string& sku,
                                                                    const std::string& purchaseId) const {
    const std::vector<PersistedProduct>& entries = _pendingPurchasesPersistence.PersistedProducts();
    std::optional<std::size_t> firstWithoutId;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].sku != sku) {
            continue;
        }
        if (entries[i].id == purchaseId) {
            return i;
        }
        if (entries[i].id.empty() && !firstWithoutId) {
            firstWithoutId = i;
        }
    }
    return firstWithoutId;
}

std::optional<PersistedProduct> PendingPurchasesHelper::GetPendingPurchaseForSku(const std::string& sku) {
    std::optional<std::size_t> index = IndexOfSku(sku);
    std::optional<PersistedProduct> entry;
    if (index) {
        entry = _pendingPurchasesPersistence.PersistedProducts()[*index];
    }
    BillingLogger::Log(Tag, "Getting pending purchase: " + sku);
    BillingLogger::SensitiveLog(Tag, "Getting pending purchase: " + sku + " id: " + (entry ? entry->id : ""));
    return entry;
}

std::string PendingPurchasesHelper::InitPendingPurchase(const std::string& sku) {
    std::string requestGuid = foundation::CallbackObjectName::NewGuid();
    _pendingPurchasesPersistence.Add(PersistedProduct(requestGuid, "", sku, false));
    BillingLogger::Log(Tag, "Adding pending purchase: " + sku + " id: ");
    return requestGuid;
}

void PendingPurchasesHelper::RemoveProductFromPersistence(const std::string& sku) {
    std::optional<std::size_t> index = IndexOfSku(sku);
    if (!index) {
        return;
    }
    RemoveEntry(_pendingPurchasesPersistence.PersistedProducts()[*index], "Removing pending purchase: ");
}

void PendingPurchasesHelper::RemoveEntry(const PersistedProduct& entry, const char* what) {
    // The argument can be a reference into the very list that is about to lose an element, as it
    // is when RemoveProductFromPersistence calls; the copy does not depend on that list.
    PersistedProduct removed = entry;
    BillingLogger::Log(Tag, what + removed.sku);
    BillingLogger::SensitiveLog(Tag, what + removed.sku + " id: " + removed.id);
    const std::vector<PersistedProduct>& entries = _pendingPurchasesPersistence.PersistedProducts();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The request id separates two attempts for the same sku. If the entry has gone in the
        // meantime, the loop ends without removing anything.
        if (entries[i].requestGuid == removed.requestGuid && entries[i].sku == removed.sku) {
            _pendingPurchasesPersistence.Remove(i);
            return;
        }
    }
}

void PendingPurchasesHelper::SendToAppProcessThePurchase(const std::string& sku, const std::string& purchaseId,
                                                         IAppPurchaseConsumer& consumer, ConsumerCallback onSuccess) {
    Send(false, sku, purchaseId, consumer, std::move(onSuccess));
}

void PendingPurchasesHelper::SendToAppProcessTheSubscription(const std::string& sku, const std::string& purchaseId,
                                                             IAppPurchaseConsumer& consumer,
                                                             ConsumerCallback onSuccess) {
    Send(true, sku, purchaseId, consumer, std::move(onSuccess));
}

void PendingPurchasesHelper::Send(bool subscription, const std::string& sku, const std::string& purchaseId,
                                  IAppPurchaseConsumer& consumer, ConsumerCallback onSuccess) {
    // Stays empty when no entry fits. The purchase still goes to the consumer, and there is then
    // nothing to remove afterwards.
    std::optional<PersistedProduct> found;
    if (std::optional<std::size_t> index = IndexForDelivery(sku, purchaseId)) {
        PersistedProduct& entry = _pendingPurchasesPersistence.PersistedProducts()[*index];
        entry.id = purchaseId;
        // Written before the consumer runs: a kill from here on leaves the id for the next start.
        _pendingPurchasesPersistence.SaveUpdatedItem();
        // A copy, since a reference or index could be stale by the time the answer arrives.
        found = entry;
    }
    // Expires when the helper, which holds the shared pointer, is destroyed. The callback can then
    // tell whether this may still be used.
    std::weak_ptr<bool> alive = _alive;
    auto answered = [this, alive, found, subscription, onSuccess](const BillingStatus& status,
                                                                  const std::string& json) {
        using Code = BillingData::BillingStatusEnum;
        // PurchaseAlreadyConsumedByApp also ends the attempt, because the game has had the
        // purchase. Any other status keeps the entry with its id, so the purchase can be delivered
        // again.
        bool finished = status.Code() == Code::Success || status.Code() == Code::PurchaseAlreadyConsumedByApp;
        // With the helper gone, the entry stays in the preferences and the next helper loads it.
        if (finished && found && !alive.expired()) {
            RemoveEntry(*found, subscription ? "Removing pending subscription: " : "Removing pending purchase: ");
        }
        // Called for failures too, despite its name; the receiver has to look at the status.
        if (onSuccess) {
            onSuccess(status, json);
        }
    };
    if (subscription) {
        consumer.ProcessSubscription(purchaseId, sku, answered);
    } else {
        consumer.ProcessPurchase(purchaseId, sku, answered);
    }
}

}  // namespace billing
