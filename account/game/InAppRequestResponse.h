#pragma once
// The outcome of a purchase registration, as the purchase consumer hands it to the shop card
// inside the billing report: {"ResponseCode":0,"Sku":"s","Wallet":{"_coins":10,"_premia":5},
// "Purchased":{"_coins":0,"_premia":5},"ErrorMessage":""}, members in this order.

#include <cstdint>
#include <optional>
#include <string>

#include "game/flow/Money.h"

namespace game {

class InAppRequestResponse {
public:
    enum class InAppResponseCode : std::int32_t {
        SUCCESS = 0,
        INVALID_PURCHASE = 1,
        INVALID_SKU = 2,
        PURCHASE_ALREADY_PROCESSED = 3,
        USER_NOT_FOUND = 4,
        UNKNOWN = -1
    };

    InAppRequestResponse() = default;
    InAppRequestResponse(std::int32_t responseCode, std::string sku, Money wallet, Money purchased,
                         std::string errorMessage);

    std::string ToJson() const;
    // Nothing, with the reason in `error`, for a text that is not such a record.
    static std::optional<InAppRequestResponse> FromJson(const std::string& text, std::string* error = nullptr);

    std::int32_t ResponseCode = static_cast<std::int32_t>(InAppResponseCode::UNKNOWN);
    std::string Sku;
    Money Wallet;
    Money Purchased;
    std::string ErrorMessage;
};

}  // namespace game
