#pragma once
// The store port over the native store's bridge: turns the bridge's texts into records and
// statuses. A success text that cannot be read becomes a JsonParsingError failure, after
// which the billing manager keeps the purchase's pending entry.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/IBilling.h"
#include "billing/store/IOstrelBillingPlugin.h"
#include "engine/scene/Component.h"

namespace billing {

class OstrelBillingImpl : public engine::Component, public IBilling {
public:
    static constexpr const char* Tag = "[OstrelBillingImpl] ";

    void Init(const std::string& token, const std::string& userId, StatusCallback onUpdate) override;
    void UpdateAuthenticationToken(const std::string& token, const std::string& userId) override;
    void GetProduct(const std::string& sku, ProductCallback onSuccess, StatusCallback onFailure);
    void RequestPurchase(const std::string& sku, PurchaseCallback onPurchaseSuccess, StatusCallback onPurchaseFailed,
                         PurchaseCallback onDeferred) override;
    void RequestSubscription(const std::string& sku, PurchaseCallback onPurchaseSuccess,
                             StatusCallback onPurchaseFailed, PurchaseCallback onDeferred) override;
    void RequestPurchaseRestore() override;
    void GetRegisteredPurchases(PurchasesCallback onSuccess, StatusCallback onFailure) override;
    void FetchProducts(const std::vector<std::string>& availableSkus, ProductsCallback onSuccess,
                       StatusCallback onFailure) override;

    // Tests give a bridge of their own; otherwise the factory's is made on first use.
    void SetPlugin(std::unique_ptr<IOstrelBillingPlugin> plugin) {
        _ostrelBillingPlugin = std::move(plugin);
        _pluginGiven = true;
    }

    // The status a start-up status text reports, if any.
    static std::optional<BillingStatus> ReadStatusUpdate(const std::string& text);

    static void RegisterType();

protected:
    void Start() override;

private:
    IOstrelBillingPlugin& Plugin();
    void RequestPurchaseWith(bool subscription, const std::string& sku, PurchaseCallback onPurchaseSuccess,
                             StatusCallback onPurchaseFailed, PurchaseCallback onDeferred);

    std::unique_ptr<IOstrelBillingPlugin> _ostrelBillingPlugin;
    bool _pluginGiven = false;
};

}  // namespace billing
