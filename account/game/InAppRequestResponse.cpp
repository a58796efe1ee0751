/*
 * Writes a purchase outcome as JSON text and reads it back. Writing uses an insertion-ordered JSON
 * type, so the order of the assignments is the order of the members in the text. Reading goes
 * through small typed readers with one policy: a missing or null member gives a default value, a
 * member of the wrong type throws. FromJson turns such a throw into an empty result with a reason.
 */
#include "account/game/InAppRequestResponse.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

Json MoneyJson(const Money& money) {
    Json json;
    json["_coins"] = money.Coins();
    json["_premia"] = money.Premia();
    return json;
}

// Reads 64 bits first and narrows only after the range check, so 2147483647 passes and 2147483648
// throws instead of wrapping to a negative number. A number held as floating point is refused as
// well.
std::int32_t Int32(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return 0;
    }
    if (!found->is_number_integer()) {
        throw std::runtime_error(std::string("\"") + name + "\" is not an integer");
    }
    std::int64_t value = found->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        throw std::runtime_error(std::string("\"") + name + "\" is out of range");
    }
    return static_cast<std::int32_t>(value);
}

std::string Text(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw std::runtime_error(std::string("\"") + name + "\" is not a text");
    }
    return found->get<std::string>();
}

// The amounts inside follow the same policy as the outer members: {"_coins":10} gives 10 coins and
// 0 premia, while a bare number in place of the object throws.
Money ReadMoney(const nlohmann::json& object, const char* name) {
    Money money;
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return money;
    }
    if (!found->is_object()) {
        throw std::runtime_error(std::string("\"") + name + "\" is not an object");
    }
    money.SetCoins(Int32(*found, "_coins"));
    money.SetPremia(Int32(*found, "_premia"));
    return money;
}

}  // namespace

InAppRequestResponse::InAppRequestResponse(std::int32_t responseCode, std::string sku, Money wallet, Money purchased,
                                           std::string errorMessage)
    : ResponseCode(responseCode),
      Sku(std::move(sku)),
      Wallet(wallet),
      Purchased(purchased),
      ErrorMessage(std::move(errorMessage)) {}

std::string InAppRequestResponse::ToJson() const {
    Json json;
    json["ResponseCode"] = ResponseCode;
    json["Sku"] = Sku;
    json["Wallet"] = MoneyJson(Wallet);
    json["Purchased"] = MoneyJson(Purchased);
    json["ErrorMessage"] = ErrorMessage;
    return json.dump();
}

std::optional<InAppRequestResponse> InAppRequestResponse::FromJson(const std::string& text, std::string* error) {
    std::string reason;
    std::optional<nlohmann::json> json = engine::JsonText::Parse(text, engine::JsonText::MaxDepth(), &reason);
    try {
        if (!json) {
            // A parse failure is thrown here so that it ends in the same catch as a wrong member
            // type, the one place that fills `error`.
            throw std::runtime_error(reason);
        }
        if (!json->is_object()) {
            throw std::runtime_error("The purchase outcome is " + engine::JsonText::Describe(*json));
        }
        return InAppRequestResponse(Int32(*json, "ResponseCode"), Text(*json, "Sku"), ReadMoney(*json, "Wallet"),
                                    ReadMoney(*json, "Purchased"), Text(*json, "ErrorMessage"));
    } catch (const std::exception& failure) {
        // The caller may pass no `error`. On success the string is left untouched.
        if (error != nullptr) {
            *error = failure.what();
        }
        return std::nullopt;
    }
}

}  // namespace game
