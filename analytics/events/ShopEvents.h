/*
 * Declares six event types whose constructors take all of an event's data at once. The current
 * three take separate ParameterValue arguments, while the older three take one record from
 * ShopRecords.h that has already worked out its list texts. None of them declares a field of its
 * own, so the data is held by DefaultAnalyticsEvent.
 */
#pragma once
// Default events of a shop visit: the offers seen, the offer chosen and what changed hands,
// in the current form (texts the caller prepares) and the older virtual-economy form.

#include "analytics/events/DefaultAnalyticsEvent.h"
#include "analytics/events/ShopRecords.h"

namespace analytics {

class OfferEvent : public DefaultAnalyticsEvent {
public:
    // The shopping session comes before the offers view, whereas CheckoutEvent takes the offers
    // view second. A mix-up still compiles, as all are ParameterValue.
    OfferEvent(ParameterValue currentWallet, ParameterValue shoppingSessionID, ParameterValue offersViewId,
               ParameterValue offerItems);
};

class CheckoutEvent : public DefaultAnalyticsEvent {
public:
    CheckoutEvent(ParameterValue currentWallet, ParameterValue offersViewId, ParameterValue offerID,
                  ParameterValue checkoutId);
};

class TransactionEvent : public DefaultAnalyticsEvent {
public:
    TransactionEvent(ParameterValue transactionSource, ParameterValue transactionItems, ParameterValue checkoutId,
                     ParameterValue offersViewId, ParameterValue offerId, ParameterValue iapCompletedId,
                     ParameterValue currentWallet, ParameterValue totalValue);
};

class DeprecatedVirtualOfferEvent : public DefaultAnalyticsEvent {
public:
    // SetVirtualEconomyKeys in ShopEvents.cpp writes these keys as literals of its own, so a text
    // changed here must be changed there too.
    static constexpr const char* CurrencyNameKey = "currencyName";
    static constexpr const char* CurrencyValueKey = "value";
    static constexpr const char* CurrencyNamesKey = "currencyNames";
    static constexpr const char* CurrencyValuesKey = "currencyValues";
    static constexpr const char* LocationKey = "location";
    static constexpr const char* TriggerKey = "trigger";
    static constexpr const char* OfferNameKey = "offerName";
    static constexpr const char* OfferGroupNameKey = "offerGroupName";
    static constexpr const char* StoreNamekey = "storeName";
    static constexpr const char* ResourceNameKey = "resourceName";
    static constexpr const char* ResourceValueKey = "resourceValue";
    explicit DeprecatedVirtualOfferEvent(const VirtualOfferParameters& parameters);
};

class DeprecatedVirtualCheckoutEvent : public DefaultAnalyticsEvent {
public:
    // A checkout carries all eleven shared keys, not just the one named here.
    static constexpr const char* StoreNameKey = "storeName";
    explicit DeprecatedVirtualCheckoutEvent(const VirtualCheckoutParameters& parameters);
};

class DeprecatedVirtualTransactionEvent : public DefaultAnalyticsEvent {
public:
    // The constructor writes through this constant and the next two, so changing one of them
    // changes the key in the event.
    static constexpr const char* TransactionIdKey = "transactionId";
    static constexpr const char* TransactionSourceKey = "transactionSource";
    // The text is "transactionType", without the word Source that the constant and the record's
    // field have.
    static constexpr const char* TransactionSourceTypeKey = "transactionType";
    static constexpr const char* StoreNameKey = "storeName";
    explicit DeprecatedVirtualTransactionEvent(const VirtualTransactionParameters& parameters);
};

}  // namespace analytics
