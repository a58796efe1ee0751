#pragma once
// MERGE SEAM: the record of a purchase registration's outcome belongs to the game backend
// client (account/game), which had not landed when billing was built. This is the least of it
// billing needs; the merger keeps the backend client's copy, points the includes at it and
// deletes this file. Its engine-JSON text: {"ResponseCode", "Sku", "Wallet": {"_coins",
// "_premia"}, "Purchased": {...}, "ErrorMessage"}, members in this order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/flow/Money.h"

namespace game {

class InAppRequestResponse {
public:
    enum ResponseCodes : std::int32_t {
        UNKNOWN = -1,
        SUCCESS = 0,
        INVALID_PURCHASE = 1,
        INVALID_SKU = 2,
        PURCHASE_ALREADY_PROCESSED = 3
    };

    InAppRequestResponse() = default;
    InAppRequestResponse(std::int32_t responseCode, std::string sku, Money wallet, Money purchased,
                         std::string errorMessage)
        : ResponseCode(responseCode),
          Sku(std::move(sku)),
          Wallet(wallet),
          Purchased(purchased),
          ErrorMessage(std::move(errorMessage)) {}

    std::string ToJson() const;
    // Nothing when the text is not such a record.
    static std::optional<InAppRequestResponse> FromJson(std::string_view text);

    std::int32_t ResponseCode = UNKNOWN;
    std::string Sku;
    Money Wallet;
    Money Purchased;
    std::string ErrorMessage;
};

}  // namespace game
