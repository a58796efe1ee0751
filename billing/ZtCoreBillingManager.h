#pragma once
// The billing facade: starts the native store through its port, caches the store's products,
// runs every purchase through a persistent pending entry, hands each purchase the store
// confirms to the game's consumer, reports request and completion to the purchase analytics
// and answers each purchase's caller once.
//
// A purchase the store may have charged is never dropped: when the store first reports
// success, every pending entry and every purchase the store has not acknowledged is delivered
// again. A delivery nobody waits for (that re-delivery, or an answer after the caller was told
// of a time-out) reaches the redelivery listener, which applies it as the caller would have.
// One purchase id is delivered once at a time; a second delivery of it joins the first.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "billing/IAnalyticsProvider.h"
#include "billing/IAppPurchaseConsumer.h"
#include "billing/IBilling.h"
#include "billing/IBillingManager.h"
#include "billing/OfferContext.h"
#include "billing/currency/CurrencyLocalization.h"
#include "billing/persistence/NonConsumablePurchasesHelper.h"
#include "billing/persistence/PendingPurchasesHelper.h"
#include "foundation/singleton/ZTMonoSingleton.h"

namespace billing {

class ZtCoreBillingManager : public foundation::ZTMonoSingleton<ZtCoreBillingManager>, public IBillingManager {
public:
    static constexpr const char* CumulativePurchasesKey = "com.hollin.zentari.ztcore_cumulative_purchases";
    // Seconds a purchase waits for the store before its caller is answered ServiceTimeout; the
    // pending entry stays, and a later answer is still delivered.
    static constexpr const char* StoreAnswerTimeoutSetting = "billing.store_answer_timeout_seconds";

    void Initialize(const std::string& token, const std::string& userId, const std::vector<std::string>& localSkuList,
                    StatusCallback onResult) override;
    bool IsInitialized() const override { return _isInitialized; }
    void UpdateToken(const std::string& token, const std::string& userId) override;
    bool HasPendingPurchase() const override;
    std::string GetPendingPurchaseSku() const override;
    void ForceConsumePendingPurchases(const std::string& offerName, const std::string& offerGroupName,
                                      const std::string& location, const std::string& trigger,
                                      const std::string& checkoutId) override;
    void BuyProduct(const BillingProduct& billingProduct, const std::string& offerName,
                    const std::string& offerGroupName, const std::string& location, const std::string& trigger,
                    const std::string& checkoutId, ReportCallback onFinished, DeferredCallback onDeferred) override;
    void BuyProduct(const std::string& sku, const std::string& offerName, const std::string& offerGroupName,
                    const std::string& location, const std::string& trigger, const std::string& checkoutId,
                    ReportCallback onFinished, DeferredCallback onDeferred) override;
    void BuySubscription(const BillingProduct& billingProduct, const std::string& offerName,
                         const std::string& offerGroupName, const std::string& location, const std::string& trigger,
                         const std::string& checkoutId, ReportCallback onFinished, DeferredCallback onDeferred);
    void BuySubscription(const std::string& sku, const std::string& offerName, const std::string& offerGroupName,
                         const std::string& location, const std::string& trigger, const std::string& checkoutId,
                         ReportCallback onFinished, DeferredCallback onDeferred);
    void RestorePurchases(std::function<void(bool)> onRestoreResult) override;
    const BillingProduct* GetProduct(const std::string& sku) const override;
    void GetPurchases(PurchasesCallback onSuccess, StatusCallback onFailure) override;
    std::vector<PersistedProduct> GetCachedPurchases() const override;
    std::string GetLocalizedProductCurrency(const std::string& isoCode) override;

    void RemovePendingPurchaseSku(const std::string& sku);
    void AddRemoteProducts(const std::vector<std::string>* skus);

    static BillingData::BillingPlatformType GetBillingPlatform() { return BillingData::BillingPlatformType::PlayStore; }
    static int CumulativePurchases() { return s_CumulativePurchases; }
    static void UpdateCumulativePurchases();

    // Store failures after which the store may still have charged: the pending entry stays.
    static bool KeepsPendingEntry(BillingData::BillingStatusEnum code);

    void SetRedeliveryListener(ReportCallback listener) { _redeliveryListener = std::move(listener); }

    // For objects built in code: the providers and the currency table, set before the object
    // wakes (the scene sets them as fields).
    void SetProviders(engine::Ref<engine::Component> store, engine::Ref<engine::Component> consumer,
                      engine::Ref<engine::Component> analytics);
    void SetCurrencyLocalization(std::shared_ptr<CurrencyLocalization> table) {
        _currencyLocalization = std::move(table);
    }

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Attempt;
    struct Delivery;

    void FetchProducts();
    void RedeliverAtStart();
    void RedeliverWithStorePurchases(std::vector<PersistedProduct> withoutId,
                                     const std::vector<BillingPurchase>& purchases);
    void BuyWith(bool subscription, const BillingProduct& product, OfferContext offer, ReportCallback onFinished,
                 DeferredCallback onDeferred);
    void TryToConsumePendingPurchase(const PersistedProduct& entry, OfferContext offer, ReportCallback onFinished);
    void SendToApp(bool subscription, const std::string& sku, const std::string& purchaseId,
                   const std::string& requestGuid, OfferContext offer, ReportCallback onFinished, bool wasPending);
    void Delivered(const std::string& purchaseId, bool wasPending, const BillingStatus& status,
                   const std::string& json);
    void StartStoreTimeout(std::shared_ptr<Attempt> attempt);

    void LogRequest(const std::string& requestId, const OfferContext& offer, const std::string& sku);
    void LogComplete(const std::string& requestId, const OfferContext& offer, const std::string& sku, bool success,
                     const BillingStatus& status);
    void Answer(const ReportCallback& onFinished, const BillingPurchaseReport& report);
    bool IsSubscription(const std::string& sku) const;

    std::shared_ptr<CurrencyLocalization> _currencyLocalization;
    engine::Ref<engine::Component> _billingSdkProvider;
    engine::Ref<engine::Component> _billingAppPurchaseConsumer;
    engine::Ref<engine::Component> _analyticsProvider;
    IBilling* _billingSdk = nullptr;
    IAppPurchaseConsumer* _appPurchaseConsumer = nullptr;
    IAnalyticsProvider* _analyticsImpl = nullptr;
    std::unique_ptr<PendingPurchasesHelper> _pendingPurchasesHelper;
    std::unique_ptr<NonConsumablePurchasesHelper> _nonConsumablePurchasesHelper;
    std::map<std::string, BillingProduct> _availableProducts;
    bool _isInitialized = false;
    bool _redelivered = false;
    std::set<std::string> _skuList;
    // Purchase ids being delivered, with what each delivery answers once the consumer has.
    std::map<std::string, std::shared_ptr<Delivery>> _inFlight;
    ReportCallback _redeliveryListener;
    // Store and consumer answers may come after the manager is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    static inline int s_CumulativePurchases = 0;
};

}  // namespace billing
