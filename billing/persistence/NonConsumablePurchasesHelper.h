#pragma once
// The billing manager's record of the non-consumable products bought on this device.

#include <vector>

#include "billing/BillingProduct.h"
#include "billing/BillingPurchase.h"
#include "billing/persistence/PurchasesFilePersistence.h"

namespace billing {

class NonConsumablePurchasesHelper {
public:
    static constexpr const char* Tag = "[NonConsumablePurchasesHelper]";

    NonConsumablePurchasesHelper() { _purchasesFilePersistence.Load(); }

    const std::vector<PersistedProduct>& GetNonConsumableBoughtProducts() const {
        return _purchasesFilePersistence.products;
    }
    // Adds the purchase when the product is a non-consumable not yet listed. A missing
    // product or a file error is logged; the caller goes on.
    void PersistIfDoesNotExist(const BillingProduct* billingProduct, const BillingPurchase& currentPurchase);

private:
    PurchasesFilePersistence _purchasesFilePersistence;
};

}  // namespace billing
