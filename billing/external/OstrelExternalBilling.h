#pragma once
// The web-store catalogue's port and its Stripe plugin: lists products and prices, buys nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/BillingProduct.h"
#include "billing/external/ExternalBillingRecords.h"
#include "billing/external/OstrelBillingClientCore.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace billing {

using ProductList = std::optional<std::vector<BillingProduct>>;

class IOstrelExternalBillingPlugin {
public:
    virtual ~IOstrelExternalBillingPlugin() = default;
    virtual void Init(const OstrelExternalBillingConfig& config, const std::string& token) = 0;
    // Nothing when the catalogue could not be read.
    virtual engine::Task<ProductList> FetchProducts() = 0;
    virtual void UpdateSessionToken(const std::string& token) = 0;
};

class OstrelExternalBillingStripePlugin : public IOstrelExternalBillingPlugin {
public:
    void Init(const OstrelExternalBillingConfig& config, const std::string& token) override;
    // One product per entry, in answer order: sku from the entry's key id, price in units.
    // Any failure gives nothing.
    engine::Task<ProductList> FetchProducts() override;
    void UpdateSessionToken(const std::string& token) override { sessionToken = token; }

    std::optional<OstrelBillingStripeClient> client;
    std::string billingPlatformId;
    std::string sessionToken;
};

class OstrelExternalBillingPluginFactory {
public:
    // Throws std::invalid_argument("A valid external type is required") for any other type.
    static std::unique_ptr<IOstrelExternalBillingPlugin> Create(BillingExternalType type);
};

class IExternalBilling {
public:
    virtual ~IExternalBilling() = default;
    virtual void Init(BillingExternalType type, const OstrelExternalBillingConfig& config,
                      const std::string& token) = 0;
    virtual engine::Task<ProductList> FetchProducts() = 0;
    virtual void UpdateToken(const std::string& token) = 0;
};

class OstrelExternalBillingImpl : public engine::Component, public IExternalBilling {
public:
    void Init(BillingExternalType type, const OstrelExternalBillingConfig& config, const std::string& token) override;
    // Nothing before Init.
    engine::Task<ProductList> FetchProducts() override;
    void UpdateToken(const std::string& token) override;

    static void RegisterType();

private:
    std::shared_ptr<IOstrelExternalBillingPlugin> _ostrelExternalBillingPlugin;
};

}  // namespace billing
