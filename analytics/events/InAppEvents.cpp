/*
 * Builds the purchase events from an InAppParameters record: request, completion, checkout and
 * offer. Each constructor names the event, then copies its own selection of the record's values
 * into the parameters, with prices, flags and platforms turned into text. Both completion
 * constructors share SetCompletedKeys for their common part and add the failure details
 * themselves.
 */
#include "analytics/events/InAppEvents.h"

#include "analytics/AnalyticsExtensions.h"

namespace analytics {
namespace {

// Gives every purchase event here the same float formatting, so one price reads alike in the
// request and the completion.
std::string Price(float value) {
    return AnalyticsExtensions::FloatToParameterString(value);
}

// The keys both forms of a completed purchase write.
void SetCompletedKeys(ParameterMap& map, const InAppParameters& p, bool success) {
    // Writes straight into the event's map, since a free function outside the class is handed the
    // map, not the event. Assigning through [] replaces a value already stored under the same key.
    map[InAppCompletedEvent::RequestIdKey] = p.RequestId();
    map[InAppCompletedEvent::SkuNameKey] = p.SkuName();
    map[InAppCompletedEvent::ValueKey] = Price(p.Value());
    map[InAppCompletedEvent::CurrencyKey] = p.Currency();
    // The lower-cased name of the platform value, which is the platform's text.
    map[InAppCompletedEvent::BillingPlatformKey] = BillingPlatform::EnumToString(p.Platform());
    map[InAppCompletedEvent::SuccessKey] = AnalyticsExtensions::BooleanToParameterString(success);
    map[InAppCompletedEvent::OfferNameKey] = p.OfferName();
    map[InAppCompletedEvent::OfferGroupNameKey] = p.OfferGroupName();
    map[InAppCompletedEvent::ResourceNameKey] = p.ResourceNames;
    map[InAppCompletedEvent::ResourceValueKey] = p.ResourceValues;
    // CheckoutId on the left is the key constant, despite lacking the Key suffix; on the right it
    // is the record's accessor.
    map[InAppCompletedEvent::CheckoutId] = p.CheckoutId();
}

}  // namespace

// Sets location and trigger but not the checkout id, which SetCompletedKeys adds for a completion.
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
    // The base class is fully constructed at this point, so its map can be filled before the Set
    // calls below.
    SetCompletedKeys(Parameters(), p, success);
    // Written whatever success says: Reason::None gives "none", and a number outside the table
    // gives "unknown".
    Set(FailureReasonKey, PurchaseFailure::EnumToString(purchaseFailureReason));
    Set(IosFailureReasonKey, std::move(iosFailureReason));
    Set(IosErrorDescriptionKey, std::move(iosErrorDescription));
}

// Takes the failure reason as ready text, so no table lookup or fallback applies. It also sets
// location and trigger, and leaves out the two iOS keys that the other constructor sets.
InAppCompletedEvent::InAppCompletedEvent(const InAppParameters& p, bool success, ParameterValue purchaseFailureReason)
    : DefaultAnalyticsEvent("iap_completed", DefaultEventsTypes::InAppCompletedEvent) {
    SetCompletedKeys(Parameters(), p, success);
    Set(FailureReasonKey, std::move(purchaseFailureReason));
    Set(LocationKey, p.Location());
    Set(TriggerKey, p.Trigger());
}

DeprecatedInAppCheckoutEvent::DeprecatedInAppCheckoutEvent(const InAppParameters& p, int sequence)
    : DefaultAnalyticsEvent("iap_checkout", DefaultEventsTypes::DeprecatedInAppCheckoutEvent) {
    Set("requestId", p.RequestId());
    Set("skuName", p.SkuName());
    Set("value", Price(p.Value()));
    Set("currency", p.Currency());
    Set("billingPlatform", BillingPlatform::EnumToString(p.Platform()));
    // The sequence comes from the caller beside the record, so one record can serve several
    // checkout events with different numbers.
    Set("sequence", AnalyticsExtensions::IntToParameterString(sequence));
    Set("offerName", p.OfferName());
    Set("resourceName", p.ResourceNames);
    Set("resourceValue", p.ResourceValues);
}

DeprecatedInAppOfferEvent::DeprecatedInAppOfferEvent(const InAppParameters& p)
    : DefaultAnalyticsEvent("iap_offer", DefaultEventsTypes::DeprecatedInAppOfferEvent) {
    // The first argument of each Set call is this class's key constant, and the second is the
    // record's value of a similar name.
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
