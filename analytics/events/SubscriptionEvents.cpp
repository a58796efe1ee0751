#include "analytics/events/SubscriptionEvents.h"

#include "analytics/AnalyticsExtensions.h"

namespace analytics {

SubscriptionRequestEvent::SubscriptionRequestEvent(const SubscriptionParameters& p)
    : DefaultAnalyticsEvent("subscription_request", DefaultEventsTypes::SubscriptionRequestEvent) {
    Set("requestId", p.RequestId);
    Set("skuName", p.SkuName);
    Set("value", AnalyticsExtensions::FloatToParameterString(p.Value));
    Set("currency", p.Currency);
    Set("billingPlatform", BillingPlatform::EnumToString(p.Platform));
    Set("recurrencePeriod", AnalyticsExtensions::IntToParameterString(p.RecurrencePeriod));
    Set("trialDuration", AnalyticsExtensions::IntToParameterString(p.TrialDuration));
    Set("introductoryPriceValue", AnalyticsExtensions::FloatToParameterString(p.IntroductoryPriceValue));
    Set("introductoryPriceDuration", AnalyticsExtensions::IntToParameterString(p.IntroductoryPriceDuration));
    Set("introductoryPriceType", EnumToString(p.IntroductoryPriceType));
}

std::string SubscriptionRequestEvent::EnumToString(IntroductoryPriceType type) {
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
    Set("requestId", p.RequestId);
    Set("skuName", p.SkuName);
    Set("value", AnalyticsExtensions::FloatToParameterString(p.Value));
    Set("currency", p.Currency);
    Set("billingPlatform", BillingPlatform::EnumToString(p.Platform));
    Set("recurrencePeriod", AnalyticsExtensions::IntToParameterString(p.RecurrencePeriod));
    Set("success", AnalyticsExtensions::BooleanToParameterString(success));
    Set("failureReason", PurchaseFailure::EnumToString(failureReason));
    Set("trialDuration", AnalyticsExtensions::IntToParameterString(p.TrialDuration));
}

}  // namespace analytics
