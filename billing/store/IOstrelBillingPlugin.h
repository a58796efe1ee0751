/*
 * Declares what a store bridge must offer, so that the code above it works the same over Android,
 * iOS and the editor. Requests return nothing themselves; their outcome comes back as text through
 * the callbacks handed in.
 */
#pragma once
// The platform bridge of the native store: every answer is one text (a JSON record or a
// failure text).

#include <string>
#include <vector>

#include "foundation/plugins/PluginCallback.h"

namespace billing {

using foundation::PluginCallback;

class IOstrelBillingPlugin {
public:
    // Bridges are owned and deleted through a pointer to this interface, which needs a virtual
    // destructor.
    virtual ~IOstrelBillingPlugin() = default;
    virtual void Init(const std::string& sessionToken, const std::string& userId, PluginCallback onSuccess,
                      PluginCallback onFailure, PluginCallback onStatusUpdate) = 0;
    virtual void UpdateSessionToken(const std::string& sessionToken, const std::string& userId) = 0;
    virtual void GetProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure) = 0;
    virtual void BuyIapProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                               PluginCallback onDeferred) = 0;
    virtual void BuySubscription(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                                 PluginCallback onDeferred) = 0;
    virtual void FetchPurchases(PluginCallback onSuccess, PluginCallback onFailure) = 0;
    // Takes no callbacks, so a caller learns nothing about the outcome from this call.
    virtual void RestorePurchases() = 0;
    virtual void FetchProducts(const std::vector<std::string>& availableSkus, PluginCallback onSuccess,
                               PluginCallback onFailure) = 0;
};

}  // namespace billing
