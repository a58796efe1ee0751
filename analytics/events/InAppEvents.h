/*
 * Declares purchase events that take their InAppParameters whole at construction and add no
 * setters of their own, so the data lives in the base class and an event is handled as a
 * DefaultAnalyticsEvent from then on. The key constants are plain C strings that can be used
 * without an event object. InAppCompletedEvent and DeprecatedInAppOfferEvent each keep their own
 * set, so a key text that both hold has to be changed in both places.
 */
#pragma once
// Default events of a store purchase: its request, its completion, and the two older forms of
// an offer and a checkout.

#include <string>

#include "analytics/events/DefaultAnalyticsEvent.h"
#include "analytics/events/EventEnumerations.h"
#include "analytics/events/EventParameterRecords.h"

namespace analytics {

class InAppRequestEvent : public DefaultAnalyticsEvent {
public:
    explicit InAppRequestEvent(const InAppParameters& parameters);
};

class InAppCompletedEvent : public DefaultAnalyticsEvent {
public:
    static constexpr const char* RequestIdKey = "requestId";
    static constexpr const char* SkuNameKey = "skuName";
    static constexpr const char* ValueKey = "value";
    static constexpr const char* CurrencyKey = "currency";
    static constexpr const char* BillingPlatformKey = "billingPlatform";
    static constexpr const char* SuccessKey = "success";
    static constexpr const char* FailureReasonKey = "failureReason";
    static constexpr const char* IosFailureReasonKey = "iosFailureReason";
    static constexpr const char* IosErrorDescriptionKey = "iosErrorDescription";
    static constexpr const char* LocationKey = "location";
    static constexpr const char* TriggerKey = "trigger";
    static constexpr const char* OfferNameKey = "offerName";
    static constexpr const char* OfferGroupNameKey = "offerGroupName";
    static constexpr const char* ResourceNameKey = "resourceName";
    static constexpr const char* ResourceValueKey = "resourceValue";
    static constexpr const char* CheckoutId = "checkoutId";

    // The form the game sends: no location and no trigger.
    InAppCompletedEvent(const InAppParameters& parameters, bool success, PurchaseFailure::Reason purchaseFailureReason,
                        ParameterValue iosFailureReason, ParameterValue iosErrorDescription);
    // Told apart from the form above by its three arguments: the failure reason comes as a ready
    // ParameterValue instead of a PurchaseFailure::Reason, and there is no place for the two iOS
    // texts.
    InAppCompletedEvent(const InAppParameters& parameters, bool success, ParameterValue purchaseFailureReason);
};

class DeprecatedInAppCheckoutEvent : public DefaultAnalyticsEvent {
public:
    // The caller supplies the sequence number; the class declares no counter.
    DeprecatedInAppCheckoutEvent(const InAppParameters& parameters, int sequence);
};

class DeprecatedInAppOfferEvent : public DefaultAnalyticsEvent {
public:
    // These ten keys have the same texts as constants of InAppCompletedEvent, though some names
    // differ: SkuName here and SkuNameKey there are both "skuName".
    static constexpr const char* SkuName = "skuName";
    static constexpr const char* Value = "value";
    static constexpr const char* Currency = "currency";
    static constexpr const char* Location = "location";
    static constexpr const char* TriggerKey = "trigger";
    static constexpr const char* BillingPlatformKey = "billingPlatform";
    static constexpr const char* OfferName = "offerName";
    static constexpr const char* OfferGroupName = "offerGroupName";
    static constexpr const char* ResourceName = "resourceName";
    static constexpr const char* ResourceValue = "resourceValue";

    explicit DeprecatedInAppOfferEvent(const InAppParameters& parameters);
};

}  // namespace analytics
