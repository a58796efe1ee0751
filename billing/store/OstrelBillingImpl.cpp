/*
 * Translates between typed billing calls and a bridge that speaks only text. Each request with
 * callbacks wraps them in lambdas that log the answer, parse it and pass on a record or a status.
 * The lambdas hold the callbacks by value, because an answer may come long after the request has
 * returned. Where a success text cannot be parsed, the purchase, purchase list and product
 * requests end in the failure callback. Requests use one bridge kept in the component, except
 * FetchProducts, which takes a new one unless a bridge was given.
 */
#include "billing/store/OstrelBillingImpl.h"

#include "billing/BillingLogger.h"
#include "billing/StoreRecords.h"
#include "billing/store/OstrelBillingPlugins.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/ActionExtensions.h"

namespace billing {
namespace {

using Code = BillingData::BillingStatusEnum;

// Accepts both shapes of a purchase list and returns nullopt when the text is not readable, so
// that callers can tell a bad answer from an empty list.
std::optional<std::vector<BillingPurchase>> ReadPurchases(const std::string& text) {
    std::optional<Json> document = BillingJson::Parse(text);
    if (!document) {
        return std::nullopt;
    }
    // The editor bridge answers a bare list; the Java side wraps it in "purchases".
    if (document->is_array()) {
        std::vector<BillingPurchase> list;
        for (const Json& entry : *document) {
            // An entry that is no object becomes a default purchase instead of being dropped, so
            // the result has as many entries as the answer. For [{...}, 3] that is two.
            list.push_back(entry.is_object() ? BillingPurchase::FromJson(entry) : BillingPurchase());
        }
        return list;
    }
    // Parses the text a second time, now as the wrapping record.
    std::optional<BillingQueryPurchasesData> data = BillingQueryPurchasesData::Parse(text);
    return data ? std::optional<std::vector<BillingPurchase>>(std::move(data->purchases)) : std::nullopt;
}

BillingStatus Unreadable() {
    return BillingStatus(Code::JsonParsingError);
}

}  // namespace

void OstrelBillingImpl::Start() {
    // Called only for its side effect: the bridge exists from here on, before the first request
    // needs it.
    Plugin();
}

IOstrelBillingPlugin& OstrelBillingImpl::Plugin() {
    // Creates the bridge only when there is none, so one handed in through SetPlugin beforehand is
    // kept.
    if (!_ostrelBillingPlugin) {
        _ostrelBillingPlugin = OstrelBillingPluginFactory::Create();
    }
    return *_ostrelBillingPlugin;
}

// Searches for the signal names inside the text, since they may come bare or within a longer text
// or JSON. The first match wins, and a text without a known signal gives nullopt.
std::optional<BillingStatus> OstrelBillingImpl::ReadStatusUpdate(const std::string& text) {
    if (text.find("BillingInitialized") != std::string::npos) {
        return BillingStatus(Code::Success);
    }
    if (text.find("BillingUnavailable") != std::string::npos) {
        return BillingStatus(Code::ServiceUnavailable);
    }
    if (text.find("PurchaseInitializationFailed") != std::string::npos) {
        // A bare signal name is not JSON, so the default message steps in and the error code is
        // empty. With "errorCode":"E" both the failure reason and the description become "E".
        std::string errorCode =
            PurchaseUpdateFailedMessage::Parse(text).value_or(PurchaseUpdateFailedMessage()).errorCode;
        return BillingStatus(Code::PlayBillingPurchaseUpdateFailed, errorCode, errorCode);
    }
    return std::nullopt;
}

// All three bridge callbacks lead to the one onUpdate, so it can fire more than once: for the
// answer to the start-up and again for later status texts.
void OstrelBillingImpl::Init(const std::string& token, const std::string& userId, StatusCallback onUpdate) {
    auto onSuccess = [onUpdate](const std::string& text) {
        BillingLogger::Log(Tag, "--- Init --- Ostrel billing initialized. Message: " + text);
        foundation::ActionExtensions::Fire(onUpdate, BillingStatus(Code::Success));
    };
    auto onFailure = [onUpdate](const std::string& text) {
        BillingLogger::Log(Tag, "--- Init --- Ostrel billing NOT initialized. Error: " + text);
        foundation::ActionExtensions::Fire(onUpdate, BillingStatus(Code::ServiceUnavailable));
    };
    auto onStatus = [onUpdate](const std::string& text) {
        BillingLogger::Log(Tag, "--- Init --- Ostrel billing Status update. Message: " + text);
        // Texts with no known signal, such as "Connecting", are logged and go no further.
        if (std::optional<BillingStatus> status = ReadStatusUpdate(text)) {
            foundation::ActionExtensions::Fire(onUpdate, *status);
        }
    };
    Plugin().Init(token, userId, onSuccess, onFailure, onStatus);
}

void OstrelBillingImpl::UpdateAuthenticationToken(const std::string& token, const std::string& userId) {
    Plugin().UpdateSessionToken(token, userId);
}

void OstrelBillingImpl::GetProduct(const std::string& sku, ProductCallback onSuccess, StatusCallback onFailure) {
    auto success = [onSuccess, onFailure](const std::string& text) {
        BillingLogger::SensitiveLog(Tag, text);
        std::optional<BillingProduct> product = BillingProduct::Parse(text);
        if (!product) {
            BillingLogger::Log(Tag, "--- GetProduct --- Error to get product info. Error: unreadable answer");
            // Reported as a parsing error directly, not through the failure lambda below, which
            // expects a failure text from the bridge.
            foundation::ActionExtensions::Fire(onFailure, Unreadable());
            return;
        }
        foundation::ActionExtensions::Fire(onSuccess, *product);
    };
    auto failure = [onFailure](const std::string& text) {
        BillingLogger::Log(Tag, "--- GetProduct --- Error to get product info. Error: " + text);
        foundation::ActionExtensions::Fire(onFailure, BillingStatus::FromFailureText(text));
    };
    Plugin().GetProduct(sku, success, failure);
}

void OstrelBillingImpl::RequestPurchase(const std::string& sku, PurchaseCallback onPurchaseSuccess,
                                        StatusCallback onPurchaseFailed, PurchaseCallback onDeferred) {
    RequestPurchaseWith(false, sku, std::move(onPurchaseSuccess), std::move(onPurchaseFailed), std::move(onDeferred));
}

void OstrelBillingImpl::RequestSubscription(const std::string& sku, PurchaseCallback onPurchaseSuccess,
                                            StatusCallback onPurchaseFailed, PurchaseCallback onDeferred) {
    RequestPurchaseWith(true, sku, std::move(onPurchaseSuccess), std::move(onPurchaseFailed), std::move(onDeferred));
}

// Shared by both kinds of purchase; the flag decides only the log prefix and which bridge method
// is called.
void OstrelBillingImpl::RequestPurchaseWith(bool subscription, const std::string& sku,
                                            PurchaseCallback onPurchaseSuccess, StatusCallback onPurchaseFailed,
                                            PurchaseCallback onDeferred) {
    std::string prefix = subscription ? "--- RequestSubscription --- Error to purchase sku ("
                                      : "--- RequestPurchase --- Error to purchase sku (";
    // Defined ahead of the success lambda, which captures a copy of it.
    auto failure = [onPurchaseFailed, prefix, sku](const std::string& text) {
        BillingLogger::Log(Tag, prefix + sku + "). Error: " + text);
        foundation::ActionExtensions::Fire(onPurchaseFailed, BillingStatus::FromFailureText(text));
    };
    auto success = [onPurchaseSuccess, failure](const std::string& text) {
        BillingLogger::SensitiveLog(Tag, text);
        std::optional<BillingPurchase> purchase = BillingPurchase::Parse(text);
        if (!purchase) {
            // Goes through the failure lambda, so an unreadable purchase is logged with its sku
            // and turned into a status just like a failure sent by the bridge.
            failure("JsonParsingError");
            return;
        }
        foundation::ActionExtensions::Fire(onPurchaseSuccess, *purchase);
    };
    auto deferred = [onDeferred](const std::string& text) {
        BillingLogger::SensitiveLog(Tag, text);
        // A deferred purchase is reported even if its text cannot be read; the caller then gets a
        // default purchase and no failure.
        foundation::ActionExtensions::Fire(onDeferred, BillingPurchase::Parse(text).value_or(BillingPurchase()));
    };
    if (subscription) {
        Plugin().BuySubscription(sku, success, failure, deferred);
    } else {
        Plugin().BuyIapProduct(sku, success, failure, deferred);
    }
}

void OstrelBillingImpl::RequestPurchaseRestore() {
    Plugin().RestorePurchases();
}

void OstrelBillingImpl::GetRegisteredPurchases(PurchasesCallback onSuccess, StatusCallback onFailure) {
    auto failure = [onFailure](const std::string& text) {
        BillingLogger::Log(Tag, "--- GetRegisteredPurchases --- Error getting purchases. Error: " + text);
        foundation::ActionExtensions::Fire(onFailure, BillingStatus::FromFailureText(text));
    };
    // The success text may be a bare list or a wrapped one; ReadPurchases settles that, and only a
    // text it cannot read becomes a failure.
    auto success = [onSuccess, failure](const std::string& text) {
        BillingLogger::SensitiveLog(Tag, text);
        std::optional<std::vector<BillingPurchase>> purchases = ReadPurchases(text);
        if (!purchases) {
            failure("JsonParsingError");
            return;
        }
        foundation::ActionExtensions::Fire(onSuccess, *purchases);
    };
    Plugin().FetchPurchases(success, failure);
}

void OstrelBillingImpl::FetchProducts(const std::vector<std::string>& availableSkus, ProductsCallback onSuccess,
                                      StatusCallback onFailure) {
    auto failure = [onFailure](const std::string& text) {
        BillingLogger::Log(Tag, "--- FetchProducts --- Error getting products. Error: " + text);
        foundation::ActionExtensions::Fire(onFailure, BillingStatus::FromFailureText(text));
    };
    auto success = [onSuccess, failure](const std::string& text) {
        BillingLogger::SensitiveLog(Tag, text);
        std::optional<BillingQueryProductsData> data = BillingQueryProductsData::Parse(text);
        if (!data) {
            failure("JsonParsingError");
            return;
        }
        // An answer without a product list still counts as a success and delivers an empty list.
        foundation::ActionExtensions::Fire(onSuccess, data->products);
    };
    // A bridge given through SetPlugin must get the fetch itself; otherwise a test's own bridge
    // would be passed over for one from the factory.
    if (_pluginGiven) {
        _ostrelBillingPlugin->FetchProducts(availableSkus, success, failure);
        return;
    }
    // Each fetch on a new bridge; the answer reaches its own callback object either way.
    OstrelBillingPluginFactory::Create()->FetchProducts(availableSkus, success, failure);
}

void OstrelBillingImpl::RegisterType() {
    engine::TypeBuilder<OstrelBillingImpl>("OstrelBillingImpl");
}

}  // namespace billing
