/*
 * Declares the two reports a purchase makes to analytics, one for the request and one for its
 * completion. The completion repeats the nine arguments of the request in the same order and adds
 * the outcome, and the request id is what links the two.
 */
#pragma once
// The game's purchase analytics, told of each purchase request and completion.

#include <string>

#include "billing/BillingData.h"

namespace billing {

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual void LogPurchaseRequest(const std::string& requestId, const std::string& offerName,
                                    const std::string& offerGroupName, float value, const std::string& currency,
                                    const std::string& sku, BillingData::BillingPlatformType billingPlatformType,
                                    const std::string& location, const std::string& trigger) = 0;
    // The checkout id comes last, apart from the other offer texts. Many neighbouring arguments
    // are strings, so a swapped pair still compiles.
    virtual void LogPurchaseComplete(const std::string& requestId, const std::string& offerName,
                                     const std::string& offerGroupName, float value, const std::string& currency,
                                     const std::string& sku, BillingData::BillingPlatformType billingPlatformType,
                                     const std::string& location, const std::string& trigger, bool success,
                                     BillingData::BillingStatusEnum status, const std::string& failureReason,
                                     const std::string& errorDescription, const std::string& checkoutId) = 0;
};

}  // namespace billing
