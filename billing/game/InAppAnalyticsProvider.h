#pragma once
// The game's purchase analytics: the billing manager's request and completion become the
// events "iap_request" and "iap_completed", and each successful purchase is reported to the
// attribution service. A failure of either is logged and never reaches billing.

#include "analytics/events/EventEnumerations.h"
#include "billing/IAnalyticsProvider.h"
#include "engine/scene/Component.h"

namespace game {

class InAppAnalyticsProvider : public engine::Component, public billing::IAnalyticsProvider {
public:
    static constexpr const char* ContentType = "iap";

    void LogPurchaseRequest(const std::string& requestId, const std::string& offerName,
                            const std::string& offerGroupName, float value, const std::string& currency,
                            const std::string& sku, billing::BillingData::BillingPlatformType billingPlatformType,
                            const std::string& location, const std::string& trigger) override;
    void LogPurchaseComplete(const std::string& requestId, const std::string& offerName,
                             const std::string& offerGroupName, float value, const std::string& currency,
                             const std::string& sku, billing::BillingData::BillingPlatformType billingPlatformType,
                             const std::string& location, const std::string& trigger, bool success,
                             billing::BillingData::BillingStatusEnum status, const std::string& failureReason,
                             const std::string& errorDescription, const std::string& checkoutId) override;

    static analytics::PurchaseFailure::Reason ReasonOf(billing::BillingData::BillingStatusEnum status);

    static void RegisterType();
};

}  // namespace game
