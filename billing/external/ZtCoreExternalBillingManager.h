#pragma once
// The web-store catalogue's facade and product cache. Nothing in the game creates one.
// A catalogue that could not be fetched leaves the manager not initialised: the start-up
// ends as a failure (logged and reported to the unobserved-exception log), never as an
// "initialised with no products".

#include <optional>
#include <string>
#include <vector>

#include "billing/external/OstrelExternalBilling.h"
#include "foundation/singleton/ZTMonoSingleton.h"

namespace billing {

class IExternalBillingManager {
public:
    virtual ~IExternalBillingManager() = default;
    virtual void Initialize(const OstrelExternalBillingConfig& config, const std::string& token) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void UpdateToken(const std::string& token) = 0;
    virtual std::optional<BillingProduct> GetProduct(const std::string& sku) const = 0;
    virtual engine::Task<ProductList> FetchProducts() = 0;
};

class ZtCoreExternalBillingManager : public foundation::ZTMonoSingleton<ZtCoreExternalBillingManager>,
                                     public IExternalBillingManager {
public:
    // Starts the start-up and returns at once.
    void Initialize(const OstrelExternalBillingConfig& config, const std::string& token) override;
    bool IsInitialized() const override { return _isInitialized; }
    void UpdateToken(const std::string& token) override;
    std::optional<BillingProduct> GetProduct(const std::string& sku) const override;
    // Stores what the port answers, an absent list included.
    engine::Task<ProductList> FetchProducts() override;

    void SetProvider(engine::Ref<engine::Component> provider) { _externalBillingProvider = std::move(provider); }

    static void RegisterType();

protected:
    void Awake() override;

private:
    engine::Task<void> InitializeAsync(OstrelExternalBillingConfig config, std::string token);

    engine::Ref<engine::Component> _externalBillingProvider;
    BillingExternalType _type = BillingExternalType::STRIPE;
    IExternalBilling* _externalBilling = nullptr;
    ProductList _availableProducts;
    bool _isInitialized = false;
};

}  // namespace billing
