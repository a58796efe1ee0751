#pragma once
// The small records of the native store's answers: the product and purchase lists, the
// start-up failure signal, the failure record and the iOS fetch argument.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "billing/BillingProduct.h"
#include "billing/BillingPurchase.h"

namespace billing {

// {"products": [...]}. A text without the member reads as an empty list.
class BillingQueryProductsData {
public:
    explicit BillingQueryProductsData(std::vector<BillingProduct> products) : products(std::move(products)) {}
    std::vector<BillingProduct>& Products() { return products; }
    std::string ToJsonText() const;
    // Nothing when the text is not a JSON object.
    static std::optional<BillingQueryProductsData> Parse(std::string_view text);

    std::vector<BillingProduct> products;
};

// {"purchases": [...]}.
class BillingQueryPurchasesData {
public:
    explicit BillingQueryPurchasesData(std::vector<BillingPurchase> purchases) : purchases(std::move(purchases)) {}
    std::vector<BillingPurchase>& Purchases() { return purchases; }
    std::string ToJsonText() const;
    static std::optional<BillingQueryPurchasesData> Parse(std::string_view text);

    std::vector<BillingPurchase> purchases;
};

// {"signal": text, "errorCode": text}.
class PurchaseUpdateFailedMessage {
public:
    const std::string& Signal() const { return signal; }
    const std::string& ErrorCode() const { return errorCode; }
    static std::optional<PurchaseUpdateFailedMessage> Parse(std::string_view text);

    std::string signal;
    std::string errorCode;
};

enum class OstrelBillingInitObserverSignal {
    BillingInitialized = 0,
    BillingUnavailable = 1,
    PurchaseInitializationFailed = 2
};

// {"skuList": [...]}, the iOS fetch argument.
class OstrelBillingSkuList {
public:
    explicit OstrelBillingSkuList(std::vector<std::string> skuList) : skuList(std::move(skuList)) {}
    std::string ToJsonText() const;

    std::vector<std::string> skuList;
};

// The failure record the native store may send instead of a bare status name.
class OstrelBillingIosError {
public:
    std::string errorType;
    std::string failureReason;
    std::string errorDescription;
};

}  // namespace billing
