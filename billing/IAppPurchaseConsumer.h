#pragma once
// The game's delivery of a store purchase. It answers once per purchase with a status and a
// JSON text that the billing manager puts into the purchase report unchanged.

#include <functional>
#include <string>

#include "billing/BillingStatus.h"

namespace billing {

using ConsumerCallback = std::function<void(const BillingStatus&, const std::string&)>;

class IAppPurchaseConsumer {
public:
    virtual ~IAppPurchaseConsumer() = default;
    virtual void Init() = 0;
    virtual void ProcessPurchase(const std::string& purchaseId, const std::string& sku, ConsumerCallback onResult) = 0;
    virtual void ProcessSubscription(const std::string& purchaseId, const std::string& sku,
                                     ConsumerCallback onResult) = 0;
};

}  // namespace billing
