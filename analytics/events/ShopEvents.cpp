/*
 * Builds each shop event in its constructor: the base class gets the event name and its
 * DefaultEventsTypes kind, then the parameters are written under fixed keys. The current events
 * pass on the caller's texts unchanged, while the three older ones read a parameter record through
 * SetVirtualEconomyKeys. Nothing is checked here, so an empty or absent text is passed on as it
 * comes.
 */
#include "analytics/events/ShopEvents.h"

#include "analytics/AnalyticsExtensions.h"

namespace analytics {
namespace {

// The keys every virtual-economy event writes from its payment, goods and place.
void SetVirtualEconomyKeys(ParameterMap& map, const VirtualOfferParameters& p) {
    // CurrencyName and CurrencyValue are filled just for a payment of one entry. A payment of 30
    // gold and 5 gems gives an empty currencyName and a value made from 0; the real amounts are
    // then in the two list texts below.
    map["currencyName"] = p.CurrencyName;
    map["value"] = AnalyticsExtensions::IntToParameterString(p.CurrencyValue);
    map["currencyNames"] = p.CurrencyNames;
    map["currencyValues"] = p.CurrencyValues;
    map["location"] = p.Location;
    map["trigger"] = p.Trigger;
    map["offerName"] = p.OfferName;
    map["offerGroupName"] = p.OfferGroupName;
    // The key is singular, but the value is the list text of all the goods; the same holds for
    // resourceValue.
    map["resourceName"] = p.ResourceNames;
    map["resourceValue"] = p.ResourceValues;
    map["storeName"] = p.StoreName;
}

}  // namespace

OfferEvent::OfferEvent(ParameterValue currentWallet, ParameterValue shoppingSessionID, ParameterValue offersViewId,
                       ParameterValue offerItems)
    : DefaultAnalyticsEvent("offer_event", DefaultEventsTypes::OfferEvent) {
    // The order of these lines is free, since each value goes under its own key. The arguments are
    // the constructor's own copies, so they can be moved from.
    Set("currentWallet", std::move(currentWallet));
    Set("offersViewId", std::move(offersViewId));
    Set("shoppingSessionId", std::move(shoppingSessionID));
    Set("offerItems", std::move(offerItems));
}

CheckoutEvent::CheckoutEvent(ParameterValue currentWallet, ParameterValue offersViewId, ParameterValue offerID,
                             ParameterValue checkoutId)
    : DefaultAnalyticsEvent("checkout_event", DefaultEventsTypes::CheckoutEvent) {
    Set("currentWallet", std::move(currentWallet));
    Set("offersViewId", std::move(offersViewId));
    Set("offerId", std::move(offerID));
    Set("checkoutId", std::move(checkoutId));
}

TransactionEvent::TransactionEvent(ParameterValue transactionSource, ParameterValue transactionItems,
                                   ParameterValue checkoutId, ParameterValue offersViewId, ParameterValue offerId,
                                   ParameterValue iapCompletedId, ParameterValue currentWallet,
                                   ParameterValue totalValue)
    : DefaultAnalyticsEvent("transaction_event", DefaultEventsTypes::TransactionEvent) {
    // All eight arguments have the same type, so the compiler accepts two that are swapped;
    // callers must follow the order of the declaration.
    Set("transactionSource", std::move(transactionSource));
    Set("transactionItems", std::move(transactionItems));
    Set("checkoutId", std::move(checkoutId));
    Set("offersViewId", std::move(offersViewId));
    Set("offerId", std::move(offerId));
    Set("iapCompletedId", std::move(iapCompletedId));
    Set("currentWallet", std::move(currentWallet));
    Set("totalValue", std::move(totalValue));
}

DeprecatedVirtualOfferEvent::DeprecatedVirtualOfferEvent(const VirtualOfferParameters& p)
    : DefaultAnalyticsEvent("virtual_offer", DefaultEventsTypes::DeprecatedVirtualOfferEvent) {
    SetVirtualEconomyKeys(Parameters(), p);
}

DeprecatedVirtualCheckoutEvent::DeprecatedVirtualCheckoutEvent(const VirtualCheckoutParameters& p)
    : DefaultAnalyticsEvent("virtual_checkout", DefaultEventsTypes::DeprecatedVirtualCheckoutEvent) {
    // VirtualCheckoutParameters is another name for VirtualOfferParameters, so this event differs
    // from the offer just in its name and kind.
    SetVirtualEconomyKeys(Parameters(), p);
}

DeprecatedVirtualTransactionEvent::DeprecatedVirtualTransactionEvent(const VirtualTransactionParameters& p)
    : DefaultAnalyticsEvent("virtual_transaction", DefaultEventsTypes::DeprecatedVirtualTransactionEvent) {
    // The record derives from VirtualOfferParameters, so the helper reads its base part. The three
    // keys added after it are not among the shared ones and replace nothing.
    SetVirtualEconomyKeys(Parameters(), p);
    Set(TransactionIdKey, p.TransactionId);
    Set(TransactionSourceKey, p.TransactionSource);
    Set(TransactionSourceTypeKey, p.TransactionSourceType);
}

}  // namespace analytics
