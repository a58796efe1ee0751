/*
 * Declares what a store has to offer and the callback types it answers through. The calls return
 * nothing: a result arrives through a callback, with separate ones for success and failure where
 * both are possible. UpdateAuthenticationToken and RequestPurchaseRestore take no callback, so
 * their caller learns nothing from the call itself.
 */
#pragma once
// The store port the billing manager calls.

#include <functional>
#include <string>
#include <vector>

#include "billing/BillingProduct.h"
#include "billing/BillingPurchase.h"
#include "billing/BillingStatus.h"

namespace billing {

using StatusCallback = std::function<void(const BillingStatus&)>;
using PurchaseCallback = std::function<void(const BillingPurchase&)>;
using PurchasesCallback = std::function<void(const std::vector<BillingPurchase>&)>;
using ProductsCallback = std::function<void(const std::vector<BillingProduct>&)>;
using ProductCallback = std::function<void(const BillingProduct&)>;

class IBilling {
public:
    virtual ~IBilling() = default;
    // May report more than once: start-up signals, then the final success or failure.
    virtual void Init(const std::string& token, const std::string& userId, StatusCallback onUpdate) = 0;
    virtual void UpdateAuthenticationToken(const std::string& token, const std::string& userId) = 0;
    // A deferral has its own callback and brings a purchase, not a status, so it must not be
    // handled as a failure.
    virtual void RequestPurchase(const std::string& sku, PurchaseCallback onPurchaseSuccess,
                                 StatusCallback onPurchaseFailed, PurchaseCallback onDeferred) = 0;
    virtual void RequestSubscription(const std::string& sku, PurchaseCallback onPurchaseSuccess,
                                     StatusCallback onPurchaseFailed, PurchaseCallback onDeferred) = 0;
    virtual void RequestPurchaseRestore() = 0;
    // An empty list is a valid success here; failure is told only through onFailure.
    virtual void GetRegisteredPurchases(PurchasesCallback onSuccess, StatusCallback onFailure) = 0;
    virtual void FetchProducts(const std::vector<std::string>& availableSkus, ProductsCallback onSuccess,
                               StatusCallback onFailure) = 0;
};

}  // namespace billing
