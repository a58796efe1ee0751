/*
 * Finds the catalogue's provider on waking, makes a first fetch through it on Initialize, and
 * answers look-ups by sku from the list the latest fetch stored. Awake has to succeed before
 * Initialize, UpdateToken or FetchProducts, since they go straight through the pointer it sets.
 */
#include "billing/external/ZtCoreExternalBillingManager.h"

#include <stdexcept>

#include "billing/BillingLogger.h"
#include "engine/types/TypeRegistry.h"

namespace billing {

void ZtCoreExternalBillingManager::Awake() {
    ZTMonoSingleton::Awake();
    // A duplicate stops before the look-up, so it does not throw for lacking a provider.
    if (IsDuplicate()) {
        return;
    }
    _externalBilling = dynamic_cast<IExternalBilling*>(_externalBillingProvider.Get());
    // The assigned component may not be the implementation itself; then a sibling on the same
    // scene object is accepted.
    if (_externalBilling == nullptr && _externalBillingProvider.Get() != nullptr) {
        _externalBilling = _externalBillingProvider->GetSceneObject().GetComponent<IExternalBilling>();
    }
    if (_externalBilling == nullptr) {
        throw std::runtime_error("StoreManager requires an IExternalBilling implementation.");
    }
}

void ZtCoreExternalBillingManager::Initialize(const OstrelExternalBillingConfig& config, const std::string& token) {
    StartRoutine(InitializeAsync(config, token));
}

// Config and token are taken by value because the routine can outlive the references given to
// Initialize.
engine::Task<void> ZtCoreExternalBillingManager::InitializeAsync(OstrelExternalBillingConfig config,
                                                                 std::string token) {
    _externalBilling->Init(_type, config, token);
    ProductList products = co_await FetchProducts();
    // Only an absent list fails; an empty one counts as initialised.
    if (!products) {
        BillingLogger::Warning(Tag(), "The web-store catalogue could not be fetched; not initialised");
        throw std::runtime_error("The web-store catalogue could not be fetched");
    }
    _isInitialized = true;
}

void ZtCoreExternalBillingManager::UpdateToken(const std::string& token) {
    _externalBilling->UpdateToken(token);
}

std::optional<BillingProduct> ZtCoreExternalBillingManager::GetProduct(const std::string& sku) const {
    if (!_availableProducts) {
        return std::nullopt;
    }
    for (const BillingProduct& product : *_availableProducts) {
        if (product.Sku() == sku) {
            return product;
        }
    }
    return std::nullopt;
}

engine::Task<ProductList> ZtCoreExternalBillingManager::FetchProducts() {
    ProductList products = co_await _externalBilling->FetchProducts();
    // A failed later fetch also wipes the earlier list, so GetProduct finds nothing although
    // IsInitialized stays true.
    _availableProducts = products;
    co_return products;
}

void ZtCoreExternalBillingManager::RegisterType() {
    engine::TypeBuilder<ZtCoreExternalBillingManager>("ZtCoreExternalBillingManager")
        .Field("_externalBillingProvider", &ZtCoreExternalBillingManager::_externalBillingProvider)
        .Field("_type", &ZtCoreExternalBillingManager::_type);
}

}  // namespace billing
