/*
 * Declares the calls the game makes to start billing, buy products and look up what is known of
 * them. A purchase ends in a report, while a deferral is told through a callback that carries no
 * data. Some lookups answer at once from what the manager holds, and GetPurchases answers through
 * callbacks.
 */
#pragma once
// The billing library's facade.

#include <functional>
#include <string>
#include <vector>

#include "billing/BillingProduct.h"
#include "billing/BillingPurchase.h"
#include "billing/BillingPurchaseReport.h"
#include "billing/IBilling.h"
#include "billing/persistence/PersistedProduct.h"

namespace billing {

using ReportCallback = std::function<void(const BillingPurchaseReport&)>;
using DeferredCallback = std::function<void()>;

class IBillingManager {
public:
    virtual ~IBillingManager() = default;
    // The callback has the same type as the one of IBilling::Init, which may report more than
    // once, so a single call should not be taken as the end.
    virtual void Initialize(const std::string& token, const std::string& userId,
                            const std::vector<std::string>& localSkuList, StatusCallback onResult) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void UpdateToken(const std::string& token, const std::string& userId) = 0;
    virtual bool HasPendingPurchase() const = 0;
    virtual std::string GetPendingPurchaseSku() const = 0;
    // Takes offer texts as BuyProduct does, but no callback, so the caller gets no report from
    // this call.
    virtual void ForceConsumePendingPurchases(const std::string& offerName, const std::string& offerGroupName,
                                              const std::string& location, const std::string& trigger,
                                              const std::string& checkoutId) = 0;
    virtual void BuyProduct(const BillingProduct& billingProduct, const std::string& offerName,
                            const std::string& offerGroupName, const std::string& location, const std::string& trigger,
                            const std::string& checkoutId, ReportCallback onFinished, DeferredCallback onDeferred) = 0;
    // Both forms are pure, so an implementation has to override both; overriding one alone would
    // also hide the other.
    virtual void BuyProduct(const std::string& sku, const std::string& offerName, const std::string& offerGroupName,
                            const std::string& location, const std::string& trigger, const std::string& checkoutId,
                            ReportCallback onFinished, DeferredCallback onDeferred) = 0;
    // Asks the store to restore purchases; `onRestoreResult` is never called.
    virtual void RestorePurchases(std::function<void(bool)> onRestoreResult) = 0;
    // The caller does not own the product. Test the pointer before use, as the test fixture does
    // while it waits for products to arrive.
    virtual const BillingProduct* GetProduct(const std::string& sku) const = 0;
    virtual void GetPurchases(PurchasesCallback onSuccess, StatusCallback onFailure) = 0;
    // Returned by value, so the caller may keep or change the list without touching the manager's.
    virtual std::vector<PersistedProduct> GetCachedPurchases() const = 0;
    virtual std::string GetLocalizedProductCurrency(const std::string& isoCode) = 0;
};

}  // namespace billing
