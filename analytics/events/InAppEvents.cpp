#include "analytics/events/InAppEvents.h"

#include "analytics/AnalyticsExtensions.h"

namespace analytics {
namespace {

std::string Price(float value) {
    return AnalyticsExtensions::FloatToParameterString(value);
}

}  // namespace

InAppRequestEvent::InAppRequestEvent(const InAppParameters& p)
    : DefaultAnalyticsEvent("iap_request", DefaultEventsTypes::InAppRequestEvent) {
    Set("requestId", p.RequestId());
    Set("skuName", p.SkuName());
    Set("value", Price(p.Value()));
    Set("currency", p.Currency());
    Set("location", p.Location());
    Set("trigger", p.Trigger());
    Set("billingPlatform", BillingPlatform::EnumToString(p.Platform()));
    Set("offerName", p.OfferName());
    Set("offerGroupName", p.OfferGroupName());
    Set("resourceName", p.ResourceNames);
    Set("resourceValue", p.ResourceValues);
}

InAppCompletedEvent::InAppCompletedEvent(const InAppParameters& p, bool success,
                                         PurchaseFailure::Reason purchaseFailureReason,
                                         ParameterValue iosFailureReason, ParameterValue iosErrorDescription)
    : DefaultAnalyticsEvent("iap_completed", DefaultEventsTypes::InAppCompletedEvent) {
    Set(RequestIdKey, p.RequestId());
    Set(SkuNameKey, p.SkuName());
    Set(ValueKey, Price(p.Value()));
    Set(CurrencyKey, p.Currency());
    // The lower-cased name of the platform value, which is the platform's text.
    Set(BillingPlatformKey, BillingPlatform::EnumToString(p.Platform()));
    Set(SuccessKey, AnalyticsExtensions::BooleanToParameterString(success));
    Set(FailureReasonKey, PurchaseFailure::EnumToString(purchaseFailureReason));
    Set(IosFailureReasonKey, std::move(iosFailureReason));
    Set(IosErrorDescriptionKey, std::move(iosErrorDescription));
    Set(OfferNameKey, p.OfferName());
    Set(OfferGroupNameKey, p.OfferGroupName());
    Set(ResourceNameKey, p.ResourceNames);
    Set(ResourceValueKey, p.ResourceValues);
    Set(CheckoutId, p.CheckoutId());
}

InAppCompletedEvent::InAppCompletedEvent(const InAppParameters& p, bool success, ParameterValue purchaseFailureReason)
    : DefaultAnalyticsEvent("iap_completed", DefaultEventsTypes::InAppCompletedEvent) {
    Set(RequestIdKey, p.RequestId());
    Set(SkuNameKey, p.SkuName());
    Set(ValueKey, Price(p.Value()));
    Set(CurrencyKey, p.Currency());
    Set(BillingPlatformKey, BillingPlatform::EnumToString(p.Platform()));
    Set(SuccessKey, AnalyticsExtensions::BooleanToParameterString(success));
    Set(FailureReasonKey, std::move(purchaseFailureReason));
    Set(LocationKey, p.Location());
    Set(TriggerKey, p.Trigger());
    Set(OfferNameKey, p.OfferName());
    Set(OfferGroupNameKey, p.OfferGroupName());
    Set(ResourceNameKey, p.ResourceNames);
    Set(ResourceValueKey, p.ResourceValues);
    Set(CheckoutId, p.CheckoutId());
}

DeprecatedInAppCheckoutEvent::DeprecatedInAppCheckoutEvent(const InAppParameters& p, int sequence)
    : DefaultAnalyticsEvent("iap_checkout", DefaultEventsTypes::DeprecatedInAppCheckoutEvent) {
    Set("requestId", p.RequestId());
    Set("skuName", p.SkuName());
    Set("value", Price(p.Value()));
    Set("currency", p.Currency());
    Set("billingPlatform", BillingPlatform::EnumToString(p.Platform()));
    Set("sequence", AnalyticsExtensions::IntToParameterString(sequence));
    Set("offerName", p.OfferName());
    Set("resourceName", p.ResourceNames);
    Set("resourceValue", p.ResourceValues);
}

DeprecatedInAppOfferEvent::DeprecatedInAppOfferEvent(const InAppParameters& p)
    : DefaultAnalyticsEvent("iap_offer", DefaultEventsTypes::DeprecatedInAppOfferEvent) {
    Set(SkuName, p.SkuName());
    Set(Value, Price(p.Value()));
    Set(Currency, p.Currency());
    Set(BillingPlatformKey, BillingPlatform::EnumToString(p.Platform()));
    Set(Location, p.Location());
    Set(TriggerKey, p.Trigger());
    Set(OfferName, p.OfferName());
    Set(OfferGroupName, p.OfferGroupName());
    Set(ResourceName, p.ResourceNames);
    Set(ResourceValue, p.ResourceValues);
}

}  // namespace analytics
