#pragma once
// Builders of the JSON list texts the offer and transaction events carry. Each collects
// entries until GetJson (which empties it) or Clear; positions count from 0 again after.

#include <string>
#include <vector>

#include "analytics/events/ShopRecords.h"

namespace analytics {

class OfferJsonBuilder {
public:
    void AddOffer(const std::string& offerId, const std::string& offerGroup, OfferType type,
                  const std::string& location, const std::string& trigger, const std::string& sku,
                  const std::vector<OfferCurrency>& currencies, const std::vector<OfferResource>& resources);
    // {"Offers":[...]}, compact.
    std::string GetJson();
    void Clear() { _offers.clear(); }

private:
    std::vector<OfferInfo> _offers;
};

class TransactionJsonBuilder {
public:
    // Takes the entry of `values` at this transaction's position; none when there is no such entry.
    void AddTransaction(const std::string& itemId, const std::string& type, const std::string& sku,
                        const std::vector<TransactionValues>* values);
    void AddTransaction(const std::string& itemId, const std::string& type, const std::string& sku,
                        const TransactionValues& value);
    // {"Transactions":[...]}, compact.
    std::string GetJson();
    void Clear() { _transactions.clear(); }

private:
    std::vector<TransactionInfo> _transactions;
};

}  // namespace analytics
