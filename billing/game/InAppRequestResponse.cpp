/*
 * Writes the outcome of a purchase registration as JSON text and reads it back, both ways sharing
 * the same member names. Reading fails as a whole when the text is not a JSON object; damaged
 * members inside one fall back to defaults.
 */
#include "billing/game/InAppRequestResponse.h"

#include "billing/BillingJson.h"

namespace game {
namespace {

using billing::BillingJson;
using billing::Json;

Json MoneyJson(const Money& money) {
    return Json{{"_coins", money.Coins()}, {"_premia", money.Premia()}};
}

// A member that is missing or not an object gives a default Money instead of failing the record.
Money MoneyOf(const Json& object, const char* name) {
    Money money;
    auto found = object.find(name);
    if (found != object.end() && found->is_object()) {
        money.SetCoins(BillingJson::Int(*found, "_coins"));
        money.SetPremia(BillingJson::Int(*found, "_premia"));
    }
    return money;
}

}  // namespace

std::string InAppRequestResponse::ToJson() const {
    Json object;
    object["ResponseCode"] = ResponseCode;
    object["Sku"] = Sku;
    object["Wallet"] = MoneyJson(Wallet);
    object["Purchased"] = MoneyJson(Purchased);
    object["ErrorMessage"] = ErrorMessage;
    return object.dump();
}

std::optional<InAppRequestResponse> InAppRequestResponse::FromJson(std::string_view text) {
    std::optional<Json> object = BillingJson::ParseObject(text);
    if (!object) {
        return std::nullopt;
    }
    auto code = object->find("ResponseCode");
    // An absent or non-integer code becomes UNKNOWN, because 0 means SUCCESS and must not arise
    // from a damaged record.
    std::int32_t responseCode =
        code != object->end() && code->is_number_integer() ? BillingJson::Int(*object, "ResponseCode") : UNKNOWN;
    return InAppRequestResponse(responseCode, BillingJson::Text(*object, "Sku"), MoneyOf(*object, "Wallet"),
                                MoneyOf(*object, "Purchased"), BillingJson::Text(*object, "ErrorMessage"));
}

}  // namespace game
