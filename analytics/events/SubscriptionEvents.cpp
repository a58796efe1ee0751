/*
 * Writes the parameters of a subscription's request and of its completion. Both constructors first
 * put the shared keys straight into the parameter map and then add their own through Set, so the
 * two events describe the product in the same way. Numbers, flags and enum values are turned into
 * texts on the way.
 */
#include "analytics/events/SubscriptionEvents.h"

#include "analytics/AnalyticsExtensions.h"

namespace analytics {
namespace {

// The keys both subscription events write first.
void SetSubscriptionKeys(ParameterMap& map, const SubscriptionParameters& p) {
    map["requestId"] = p.RequestId;
    map["skuName"] = p.SkuName;
    map["value"] = AnalyticsExtensions::FloatToParameterString(p.Value);
    map["currency"] = p.Currency;
    map["billingPlatform"] = BillingPlatform::EnumToString(p.Platform);
    map["recurrencePeriod"] = AnalyticsExtensions::IntToParameterString(p.RecurrencePeriod);
    map["trialDuration"] = AnalyticsExtensions::IntToParameterString(p.TrialDuration);
}

}  // namespace

SubscriptionRequestEvent::SubscriptionRequestEvent(const SubscriptionParameters& p)
    : DefaultAnalyticsEvent("subscription_request", DefaultEventsTypes::SubscriptionRequestEvent) {
    SetSubscriptionKeys(Parameters(), p);
    // The introductory price goes into the request alone; the completed event takes the same
    // record but leaves these three fields out.
    Set("introductoryPriceValue", AnalyticsExtensions::FloatToParameterString(p.IntroductoryPriceValue));
    Set("introductoryPriceDuration", AnalyticsExtensions::IntToParameterString(p.IntroductoryPriceDuration));
    Set("introductoryPriceType", EnumToString(p.IntroductoryPriceType));
}

std::string SubscriptionRequestEvent::EnumToString(IntroductoryPriceType type) {
    // There is no default label, so a compiler can warn when a new enumerator has no case here.
    switch (type) {
        case IntroductoryPriceType::PayUpFront:
            return "pay up front";
        case IntroductoryPriceType::PayAsYouGo:
            return "pay as you go";
        case IntroductoryPriceType::FreeTrial:
            return "free trial";
        case IntroductoryPriceType::None:
            break;
    }
    return "none";
}

SubscriptionCompletedEvent::SubscriptionCompletedEvent(const SubscriptionParameters& p, bool success,
                                                       PurchaseFailure::Reason failureReason)
    : DefaultAnalyticsEvent("subscription_completed", DefaultEventsTypes::SubscriptionCompletedEvent) {
    SetSubscriptionKeys(Parameters(), p);
    Set("success", AnalyticsExtensions::BooleanToParameterString(success));
    // Written whether or not the purchase succeeded, so a successful one also carries the text of
    // the reason the caller passed.
    Set("failureReason", PurchaseFailure::EnumToString(failureReason));
}

}  // namespace analytics
