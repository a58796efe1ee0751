/*
 * Converts the store's records to and from JSON text. The Parse methods give nothing only when the
 * text is not a JSON object; after that each member is read on its own, so an incomplete record
 * still yields a value. The two list types share the templates ReadList and WriteList, which rely
 * on the FromJson and ToJson of their records. Member names are written out in both directions and
 * have to be changed together.
 */
#include "billing/StoreRecords.h"

#include "billing/StringUtil.h"

namespace billing {
namespace {

// A missing member and one that is no array both give an empty list, so the caller cannot tell
// them from a list that was sent empty. For example {"products":[{"sku":"a"},5]} gives two
// records, the second with defaults, which keeps the count and order of the entries.
template <class Record>
std::vector<Record> ReadList(const Json& object, const char* member) {
    std::vector<Record> list;
    auto found = object.find(member);
    if (found == object.end() || !found->is_array()) {
        return list;
    }
    for (const Json& entry : *found) {
        // An entry that is no object reads as a record of defaults, as the engine's utility does.
        list.push_back(entry.is_object() ? Record::FromJson(entry) : Record());
    }
    return list;
}

template <class Record>
std::string WriteList(const std::vector<Record>& list, const char* member) {
    // Starts as an array, so an empty list is written as [] and not as null.
    Json array = Json::array();
    for (const Record& record : list) {
        array.push_back(record.ToJson());
    }
    Json object;
    object[member] = std::move(array);
    return object.dump();
}

}  // namespace

// The parameters with commented names are accepted but not stored, type among them, so BillingType
// does not see the type text passed here. In the initializers the name in brackets is the
// parameter, which hides the member of the same name.
BillingProduct::BillingProduct(std::string description, const std::string& /*freeTrialPeriod*/, float price,
                               std::string sku, std::string currencyCode, const std::string& /*subscriptionPeriod*/,
                               std::string title, const std::string& /*type*/)
    : title(std::move(title)),
      description(std::move(description)),
      price(price),
      sku(std::move(sku)),
      currencyCode(std::move(currencyCode)) {}

BillingData::BillingProductType BillingProduct::BillingType() const {
    BillingData::BillingProductType read = StringUtil::ToEnum(type, BillingData::BillingProductType::Consumable);
    // ToEnum returns any number as it is, so "7" arrives as a value outside the enumeration.
    // Listing the accepted types and falling through to Consumable keeps such values from reaching
    // callers.
    switch (read) {
        case BillingData::BillingProductType::NonConsumable:
        case BillingData::BillingProductType::Subscription:
            return read;
        case BillingData::BillingProductType::Consumable:
            break;
    }
    return BillingData::BillingProductType::Consumable;
}

// Writes the six members FromJson reads; one added on one side only would be lost on a round trip.
Json BillingProduct::ToJson() const {
    Json object;
    object["title"] = title;
    object["description"] = description;
    object["price"] = price;
    object["sku"] = sku;
    object["currencyCode"] = currencyCode;
    object["type"] = type;
    return object;
}

// Members are read one by one, so {"sku":"a","price":1.5} is a valid product whose missing type
// later counts as Consumable.
BillingProduct BillingProduct::FromJson(const Json& object) {
    BillingProduct product;
    product.title = BillingJson::Text(object, "title");
    product.description = BillingJson::Text(object, "description");
    product.price = BillingJson::Float(object, "price");
    product.sku = BillingJson::Text(object, "sku");
    product.currencyCode = BillingJson::Text(object, "currencyCode");
    product.type = BillingJson::Text(object, "type");
    return product;
}

std::optional<BillingProduct> BillingProduct::Parse(std::string_view text) {
    std::optional<Json> object = BillingJson::ParseObject(text);
    return object ? std::optional<BillingProduct>(FromJson(*object)) : std::nullopt;
}

// The state stays a text in both directions and is not checked against known states here.
Json BillingPurchase::ToJson() const {
    Json object;
    object["id"] = id;
    object["orderId"] = orderId;
    object["state"] = state;
    object["sku"] = sku;
    object["isAcknowledged"] = isAcknowledged;
    return object;
}

// The first four arguments are all texts, so their order has to follow the constructor; the
// compiler would not notice a swap.
BillingPurchase BillingPurchase::FromJson(const Json& object) {
    return BillingPurchase(BillingJson::Text(object, "id"), BillingJson::Text(object, "orderId"),
                           BillingJson::Text(object, "state"), BillingJson::Text(object, "sku"),
                           BillingJson::Bool(object, "isAcknowledged"));
}

std::optional<BillingPurchase> BillingPurchase::Parse(std::string_view text) {
    std::optional<Json> object = BillingJson::ParseObject(text);
    return object ? std::optional<BillingPurchase>(FromJson(*object)) : std::nullopt;
}

std::string BillingQueryProductsData::ToJsonText() const {
    return WriteList(products, "products");
}

// Nothing means the text was no JSON object, while an empty list means it was one without usable
// products. Callers can treat the first as a failed answer.
std::optional<BillingQueryProductsData> BillingQueryProductsData::Parse(std::string_view text) {
    std::optional<Json> object = BillingJson::ParseObject(text);
    if (!object) {
        return std::nullopt;
    }
    return BillingQueryProductsData(ReadList<BillingProduct>(*object, "products"));
}

std::string BillingQueryPurchasesData::ToJsonText() const {
    return WriteList(purchases, "purchases");
}

std::optional<BillingQueryPurchasesData> BillingQueryPurchasesData::Parse(std::string_view text) {
    std::optional<Json> object = BillingJson::ParseObject(text);
    if (!object) {
        return std::nullopt;
    }
    return BillingQueryPurchasesData(ReadList<BillingPurchase>(*object, "purchases"));
}

// Both members stay texts; turning the signal or the error code into an enumeration value is left
// to the caller.
std::optional<PurchaseUpdateFailedMessage> PurchaseUpdateFailedMessage::Parse(std::string_view text) {
    std::optional<Json> object = BillingJson::ParseObject(text);
    if (!object) {
        return std::nullopt;
    }
    PurchaseUpdateFailedMessage message;
    message.signal = BillingJson::Text(*object, "signal");
    message.errorCode = BillingJson::Text(*object, "errorCode");
    return message;
}

// The list becomes a JSON array in the same order: skus a and b give {"skuList":["a","b"]}, and no
// skus give an empty array.
std::string OstrelBillingSkuList::ToJsonText() const {
    Json object;
    object["skuList"] = skuList;
    return object.dump();
}

}  // namespace billing
