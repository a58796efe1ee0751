#pragma once
// A store product as the native store sends it.

#include <optional>
#include <string>
#include <string_view>

#include "billing/BillingData.h"
#include "billing/BillingJson.h"

namespace billing {

class BillingProduct {
public:
    BillingProduct() = default;
    BillingProduct(std::string sku, float price) : price(price), sku(std::move(sku)) {}
    // Keeps title, description, price, sku and currency code; the type stays unset, so the
    // product reads as Consumable.
    BillingProduct(std::string description, const std::string& freeTrialPeriod, float price, std::string sku,
                   std::string currencyCode, const std::string& subscriptionPeriod, std::string title,
                   const std::string& type);

    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    float Price() const { return price; }
    const std::string& Sku() const { return sku; }
    const std::string& CurrencyCode() const { return currencyCode; }
    // "NonConsumable" or "Subscription" in any letter case (or "1", "2"); else Consumable.
    BillingData::BillingProductType BillingType() const;

    Json ToJson() const;
    static BillingProduct FromJson(const Json& object);
    // Nothing when the text is not a JSON object.
    static std::optional<BillingProduct> Parse(std::string_view text);

    std::string title;
    std::string description;
    float price = 0.0f;
    std::string sku;
    std::string currencyCode;
    std::string type;
};

}  // namespace billing
