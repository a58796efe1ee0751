/*
 * Holds one purchase as plain values and converts it to and from JSON. The fields are public as
 * well as readable through getters, so any holder of a non-const purchase can change them.
 */
#pragma once
// A purchase the store made. Its id is the transaction id the game registers with its backend.

#include <optional>
#include <string>
#include <string_view>

#include "billing/BillingJson.h"

namespace billing {

class BillingPurchase {
public:
    BillingPurchase() = default;
    // Texts are taken by value and moved in. In each initializer the outer name is the member and
    // the inner one the parameter.
    BillingPurchase(std::string id, std::string orderId, std::string state, std::string sku, bool isAcknowledged)
        : id(std::move(id)),
          orderId(std::move(orderId)),
          state(std::move(state)),
          sku(std::move(sku)),
          isAcknowledged(isAcknowledged) {}

    const std::string& Id() const { return id; }
    const std::string& OrderId() const { return orderId; }
    const std::string& State() const { return state; }
    const std::string& Sku() const { return sku; }
    bool IsAcknowledged() const { return isAcknowledged; }

    Json ToJson() const;
    static BillingPurchase FromJson(const Json& object);
    static std::optional<BillingPurchase> Parse(std::string_view text);

    std::string id;
    std::string orderId;
    std::string state;
    std::string sku;
    bool isAcknowledged = false;
};

}  // namespace billing
