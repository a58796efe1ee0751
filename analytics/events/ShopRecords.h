#pragma once
// The records of a shop visit that the offer and transaction builders turn into the JSON
// list texts of their events, and the older virtual-economy parameter records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/BaseAnalyticsEvent.h"
#include "analytics/events/EventParameterRecords.h"

namespace analytics {

enum class OfferType : std::int32_t { virtualOffer = 0, iap = 1, ad = 2 };

struct OfferCurrency {
    std::string CurrencyName;
    std::int32_t CurrencyValue = 0;
};

struct OfferResource {
    std::string ResourceId;
    std::int32_t ResourceValue = 0;
};

struct OfferDetails {
    std::vector<OfferCurrency> Currency;
    std::vector<OfferResource> Resource;
};

struct OfferInfo {
    std::string OfferId;
    std::string OfferGroupName;
    std::string Type;
    std::int32_t OfferOrder = 0;
    OfferDetails Details;
    std::string OfferTrigger;
    std::string OfferLocation;
    std::string Sku;
};

struct TransactionValues {
    std::string CurrencyName;
    std::int32_t CurrentWallet = 0;
    std::int32_t Value = 0;
};

struct TransactionInfo {
    std::string ItemId;
    std::string Type;
    std::string Sku;
    std::int32_t TransactionOrder = 0;
    TransactionValues ValueTransaction;
};

// The payment and goods of a virtual-economy event, as single values and list texts.
struct VirtualEconomyLists {
    VirtualEconomyLists(const std::optional<std::vector<Resource>>& payment,
                        const std::optional<std::vector<Resource>>& goods);

    // The one payment entry's name and amount; "" and 0 unless there is exactly one.
    std::string CurrencyName;
    std::int32_t CurrencyValue = 0;
    std::string CurrencyNames;
    std::string CurrencyValues;
    std::string ResourceNames;
    std::string ResourceValues;
};

struct VirtualOfferParameters : VirtualEconomyLists {
    VirtualOfferParameters(ParameterValue location, ParameterValue trigger, ParameterValue offerName,
                           ParameterValue offerGroupName, ParameterValue storeName,
                           const std::optional<std::vector<Resource>>& payment,
                           const std::optional<std::vector<Resource>>& goods);
    ParameterValue Location;
    ParameterValue Trigger;
    ParameterValue OfferName;
    ParameterValue OfferGroupName;
    ParameterValue StoreName;
};

// The same fields as an offer; a checkout names the offer that was chosen.
using VirtualCheckoutParameters = VirtualOfferParameters;

struct VirtualTransactionParameters : VirtualOfferParameters {
    VirtualTransactionParameters(ParameterValue transactionId, ParameterValue transactionSource,
                                 ParameterValue transactionSourceType, ParameterValue location,
                                 ParameterValue trigger, ParameterValue offerName, ParameterValue offerGroupName,
                                 ParameterValue storeName, const std::optional<std::vector<Resource>>& payment,
                                 const std::optional<std::vector<Resource>>& goods);
    ParameterValue TransactionId;
    ParameterValue TransactionSource;
    ParameterValue TransactionSourceType;
};

}  // namespace analytics
