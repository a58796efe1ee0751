/*
 * Turns collected offers and transactions into JSON text. An Add call copies its arguments into a
 * record numbered by how many records are already held; GetJson walks the records, builds a JSON
 * tree whose keys keep the order written here, empties the builder and returns the text. The
 * builders take no lock, so a builder shared between threads needs one outside.
 */
#include "analytics/events/ShopJsonBuilders.h"

#include <nlohmann/json.hpp>

namespace analytics {
namespace {

using Json = nlohmann::ordered_json;

// A value outside the three named ones, such as one cast from a number, matches no case and gives
// an empty text.
const char* TypeName(OfferType type) {
    switch (type) {
        case OfferType::virtualOffer:
            return "virtualOffer";
        case OfferType::iap:
            return "iap";
        case OfferType::ad:
            return "ad";
    }
    return "";
}

Json DetailsJson(const OfferDetails& details) {
    // Starts as an array so that an offer without currencies is written as [] and not as null.
    Json currency = Json::array();
    for (const OfferCurrency& c : details.Currency) {
        // The library reads a braced list of pairs that each start with a text as an object, so
        // each currency becomes one object in the array.
        currency.push_back({{"CurrencyName", c.CurrencyName}, {"CurrencyValue", c.CurrencyValue}});
    }
    Json resource = Json::array();
    for (const OfferResource& r : details.Resource) {
        resource.push_back({{"ResourceId", r.ResourceId}, {"ResourceValue", r.ResourceValue}});
    }
    return {{"Currency", std::move(currency)}, {"Resource", std::move(resource)}};
}

}  // namespace

void OfferJsonBuilder::AddOffer(const std::string& offerId, const std::string& offerGroup, OfferType type,
                                const std::string& location, const std::string& trigger, const std::string& sku,
                                const std::vector<OfferCurrency>& currencies,
                                const std::vector<OfferResource>& resources) {
    OfferInfo offer;
    offer.OfferId = offerId;
    offer.OfferGroupName = offerGroup;
    offer.Type = TypeName(type);
    // Read before the push below, so the first offer gets 0 and the third gets 2.
    offer.OfferOrder = static_cast<std::int32_t>(_offers.size());
    offer.Details = OfferDetails{currencies, resources};
    offer.OfferTrigger = trigger;
    offer.OfferLocation = location;
    offer.Sku = sku;
    _offers.push_back(std::move(offer));
}

std::string OfferJsonBuilder::GetJson() {
    Json offers = Json::array();
    for (const OfferInfo& o : _offers) {
        offers.push_back({{"OfferId", o.OfferId},
                          {"OfferGroupName", o.OfferGroupName},
                          {"Type", o.Type},
                          {"OfferOrder", o.OfferOrder},
                          {"OfferDetails", DetailsJson(o.Details)},
                          {"OfferTrigger", o.OfferTrigger},
                          {"OfferLocation", o.OfferLocation},
                          {"Sku", o.Sku}});
    }
    // The tree holds its own copies by now, so the records can go. Clearing comes before dump,
    // which throws on text that is not valid UTF-8, so the builder is empty after such a failure
    // too.
    Clear();
    return Json{{"Offers", std::move(offers)}}.dump();
}

void TransactionJsonBuilder::AddTransaction(const std::string& itemId, const std::string& type,
                                            const std::string& sku, const std::vector<TransactionValues>* values) {
    std::size_t order = _transactions.size();
    // With two values, the second transaction has order 1 and takes (*values)[1]; the third has
    // order 2, which is not below the size 2, and gets a default TransactionValues. The null test
    // comes first, so a null list is not read.
    TransactionValues value = values != nullptr && order < values->size() ? (*values)[order] : TransactionValues{};
    // The last argument is an object and not a pointer, so this reaches the other overload, which
    // does the push.
    AddTransaction(itemId, type, sku, value);
}

void TransactionJsonBuilder::AddTransaction(const std::string& itemId, const std::string& type,
                                            const std::string& sku, const TransactionValues& value) {
    _transactions.push_back(TransactionInfo{itemId, type, sku, static_cast<std::int32_t>(_transactions.size()), value});
}

std::string TransactionJsonBuilder::GetJson() {
    Json transactions = Json::array();
    for (const TransactionInfo& t : _transactions) {
        const TransactionValues& v = t.ValueTransaction;
        transactions.push_back(
            {{"ItemId", t.ItemId},
             {"Type", t.Type},
             {"Sku", t.Sku},
             {"TransactionOrder", t.TransactionOrder},
             {"ValueTransaction", {{"CurrencyName", v.CurrencyName}, {"CurrentWallet", v.CurrentWallet}, {"Value", v.Value}}}});
    }
    Clear();
    return Json{{"Transactions", std::move(transactions)}}.dump();
}

}  // namespace analytics
