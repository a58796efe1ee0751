#include "analytics/events/ShopEvents.h"

#include "analytics/AnalyticsExtensions.h"

namespace analytics {

OfferEvent::OfferEvent(ParameterValue currentWallet, ParameterValue shoppingSessionID, ParameterValue offersViewId,
                       ParameterValue offerItems)
    : DefaultAnalyticsEvent("offer_event", DefaultEventsTypes::OfferEvent) {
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
    Set(CurrencyNameKey, p.CurrencyName);
    Set(CurrencyValueKey, AnalyticsExtensions::IntToParameterString(p.CurrencyValue));
    Set(CurrencyNamesKey, p.CurrencyNames);
    Set(CurrencyValuesKey, p.CurrencyValues);
    Set(LocationKey, p.Location);
    Set(TriggerKey, p.Trigger);
    Set(OfferNameKey, p.OfferName);
    Set(OfferGroupNameKey, p.OfferGroupName);
    Set(StoreNamekey, p.StoreName);
    Set(ResourceNameKey, p.ResourceNames);
    Set(ResourceValueKey, p.ResourceValues);
}

DeprecatedVirtualCheckoutEvent::DeprecatedVirtualCheckoutEvent(const VirtualCheckoutParameters& p)
    : DefaultAnalyticsEvent("virtual_checkout", DefaultEventsTypes::DeprecatedVirtualCheckoutEvent) {
    Set("currencyName", p.CurrencyName);
    Set("value", AnalyticsExtensions::IntToParameterString(p.CurrencyValue));
    Set("currencyNames", p.CurrencyNames);
    Set("currencyValues", p.CurrencyValues);
    Set("location", p.Location);
    Set("trigger", p.Trigger);
    Set("offerName", p.OfferName);
    Set("offerGroupName", p.OfferGroupName);
    Set("resourceName", p.ResourceNames);
    Set("resourceValue", p.ResourceValues);
    Set(StoreNameKey, p.StoreName);
}

DeprecatedVirtualTransactionEvent::DeprecatedVirtualTransactionEvent(const VirtualTransactionParameters& p)
    : DefaultAnalyticsEvent("virtual_transaction", DefaultEventsTypes::DeprecatedVirtualTransactionEvent) {
    Set("currencyName", p.CurrencyName);
    Set("value", AnalyticsExtensions::IntToParameterString(p.CurrencyValue));
    Set("currencyNames", p.CurrencyNames);
    Set("currencyValues", p.CurrencyValues);
    Set("location", p.Location);
    Set("trigger", p.Trigger);
    Set(TransactionIdKey, p.TransactionId);
    Set(TransactionSourceKey, p.TransactionSource);
    Set(TransactionSourceTypeKey, p.TransactionSourceType);
    Set("resourceName", p.ResourceNames);
    Set("resourceValue", p.ResourceValues);
    Set("offerName", p.OfferName);
    Set("offerGroupName", p.OfferGroupName);
    Set(StoreNameKey, p.StoreName);
}

}  // namespace analytics
