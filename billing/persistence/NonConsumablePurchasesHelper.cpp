/*
 * Adds a bought non-consumable to the file-backed list unless its sku is there already. Exceptions
 * end in the log, so a failure here does not stop the caller's purchase flow.
 */
#include "billing/persistence/NonConsumablePurchasesHelper.h"

#include <algorithm>
#include <stdexcept>

#include "billing/BillingLogger.h"

namespace billing {

void NonConsumablePurchasesHelper::PersistIfDoesNotExist(const BillingProduct* billingProduct,
                                                         const BillingPurchase& currentPurchase) {
    try {
        if (billingProduct == nullptr) {
            // Thrown inside the try so that a missing product is logged the same way as a file
            // error.
            throw std::invalid_argument("no product for the sku " + currentPurchase.Sku());
        }
        if (billingProduct->BillingType() != BillingData::BillingProductType::NonConsumable) {
            return;
        }
        const std::vector<PersistedProduct>& listed = _purchasesFilePersistence.products;
        // Compared by sku, not purchase id: buying "skin" as p1 and later as p2 keeps p1.
        if (std::any_of(listed.begin(), listed.end(),
                        [&](const PersistedProduct& entry) { return entry.sku == currentPurchase.Sku(); })) {
            return;
        }
        _purchasesFilePersistence.AddItem(
            PersistedProduct("", currentPurchase.Id(), currentPurchase.Sku(), currentPurchase.IsAcknowledged()));
    } catch (const std::exception& error) {
        BillingLogger::Log(Tag, std::string("Error trying to update local purchases cache. Error: ") + error.what());
    }
}

}  // namespace billing
