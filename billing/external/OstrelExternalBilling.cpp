/*
 * Lists the web store's products: a fetch goes from the component to the plugin that Init built,
 * and from there through the Stripe client, whose entries become billing products. Init has to
 * come first, because until then a fetch answers nullopt and a token update is dropped. A failed
 * request ends in the same nullopt, so a caller cannot tell the two apart.
 */
#include "billing/external/OstrelExternalBilling.h"

#include <stdexcept>

#include "engine/types/TypeRegistry.h"

namespace billing {
namespace {

engine::Task<ProductList> NoProducts() {
    co_return std::nullopt;
}

// Takes its own shared_ptr, so the plugin outlives the suspended fetch even if Init replaces it
// meanwhile.
engine::Task<ProductList> FetchWith(std::shared_ptr<IOstrelExternalBillingPlugin> plugin) {
    if (!plugin) {
        co_return std::nullopt;
    }
    co_return co_await plugin->FetchProducts();
}

// The parameters are copies kept by the coroutine; a token update during the request affects the
// next fetch, not this one.
engine::Task<ProductList> FetchCatalogue(OstrelBillingStripeClient client, std::string billingPlatformId,
                                         std::string token) {
    std::vector<FetchProductsResponse> entries;
    try {
        entries = co_await client.FetchProducts(billingPlatformId, token);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    std::vector<BillingProduct> products;
    for (const FetchProductsResponse& entry : entries) {
        // Prices arrive in hundredths of a unit: 499 becomes 4.99.
        products.emplace_back(entry.key.id, static_cast<float>(entry.price) / 100.0f);
    }
    // An empty catalogue is still a present list, unlike the nullopt of a failure.
    co_return products;
}

}  // namespace

void OstrelExternalBillingStripePlugin::Init(const OstrelExternalBillingConfig& config, const std::string& token) {
    client.emplace(OstrelExternalBillingConfig::EnvironmentName(config.environment));
    billingPlatformId = config.billingPlatformId;
    sessionToken = token;
}

engine::Task<ProductList> OstrelExternalBillingStripePlugin::FetchProducts() {
    if (!client) {
        return NoProducts();
    }
    return FetchCatalogue(*client, billingPlatformId, sessionToken);
}

std::unique_ptr<IOstrelExternalBillingPlugin> OstrelExternalBillingPluginFactory::Create(BillingExternalType type) {
    if (type == BillingExternalType::STRIPE) {
        return std::make_unique<OstrelExternalBillingStripePlugin>();
    }
    throw std::invalid_argument("A valid external type is required");
}

void OstrelExternalBillingImpl::Init(BillingExternalType type, const OstrelExternalBillingConfig& config,
                                     const std::string& token) {
    // Create throws before the assignment, so an unsupported type leaves an earlier plugin in
    // place.
    _ostrelExternalBillingPlugin = OstrelExternalBillingPluginFactory::Create(type);
    _ostrelExternalBillingPlugin->Init(config, token);
}

engine::Task<ProductList> OstrelExternalBillingImpl::FetchProducts() {
    return FetchWith(_ostrelExternalBillingPlugin);
}

void OstrelExternalBillingImpl::UpdateToken(const std::string& token) {
    if (_ostrelExternalBillingPlugin) {
        _ostrelExternalBillingPlugin->UpdateSessionToken(token);
    }
}

void OstrelExternalBillingImpl::RegisterType() {
    engine::TypeBuilder<OstrelExternalBillingImpl>("OstrelExternalBillingImpl");
}

}  // namespace billing
