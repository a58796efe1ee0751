#pragma once
// Default events of a subscription purchase.

#include <string>

#include "analytics/events/DefaultAnalyticsEvent.h"
#include "analytics/events/EventEnumerations.h"
#include "analytics/events/EventParameterRecords.h"

namespace analytics {

class SubscriptionRequestEvent : public DefaultAnalyticsEvent {
public:
    explicit SubscriptionRequestEvent(const SubscriptionParameters& parameters);
    // "pay up front", "pay as you go", "free trial"; "none" for None and any other value.
    static std::string EnumToString(IntroductoryPriceType type);
};

class SubscriptionCompletedEvent : public DefaultAnalyticsEvent {
public:
    SubscriptionCompletedEvent(const SubscriptionParameters& parameters, bool success,
                               PurchaseFailure::Reason failureReason);
};

}  // namespace analytics
