/*
 * Fills the older virtual-economy records from optional lists of payment and goods. The
 * constructors build on each other: the lists become texts first, then the place and offer texts
 * are moved in, then the transaction's own three. Names and amounts are copied out, so the lists
 * need not outlive the call.
 */
#include "analytics/events/ShopRecords.h"

namespace analytics {

VirtualEconomyLists::VirtualEconomyLists(const std::optional<std::vector<Resource>>& payment,
                                         const std::optional<std::vector<Resource>>& goods)
    : CurrencyNames(ResourceNamesText(payment)),
      CurrencyValues(ResourceAmountsText(payment)),
      ResourceNames(ResourceNamesText(goods)),
      ResourceValues(ResourceAmountsText(goods)) {
    // The optional is tested before its size is read. One entry of 50 gold gives the name gold and
    // the amount 50; with no entry, or with two, the defaults stay.
    if (payment && payment->size() == 1) {
        CurrencyName = payment->front().Name;
        CurrencyValue = payment->front().Amount;
    }
}

VirtualOfferParameters::VirtualOfferParameters(ParameterValue location, ParameterValue trigger,
                                               ParameterValue offerName, ParameterValue offerGroupName,
                                               ParameterValue storeName,
                                               const std::optional<std::vector<Resource>>& payment,
                                               const std::optional<std::vector<Resource>>& goods)
    : VirtualEconomyLists(payment, goods),
      Location(std::move(location)),
      Trigger(std::move(trigger)),
      OfferName(std::move(offerName)),
      OfferGroupName(std::move(offerGroupName)),
      StoreName(std::move(storeName)) {}

// The base record is built first and moves from five of the texts; the fields after it move from
// three others, so no argument is read after it was moved from.
VirtualTransactionParameters::VirtualTransactionParameters(
    ParameterValue transactionId, ParameterValue transactionSource, ParameterValue transactionSourceType,
    ParameterValue location, ParameterValue trigger, ParameterValue offerName, ParameterValue offerGroupName,
    ParameterValue storeName, const std::optional<std::vector<Resource>>& payment,
    const std::optional<std::vector<Resource>>& goods)
    : VirtualOfferParameters(std::move(location), std::move(trigger), std::move(offerName),
                             std::move(offerGroupName), std::move(storeName), payment, goods),
      TransactionId(std::move(transactionId)),
      TransactionSource(std::move(transactionSource)),
      TransactionSourceType(std::move(transactionSourceType)) {}

}  // namespace analytics
