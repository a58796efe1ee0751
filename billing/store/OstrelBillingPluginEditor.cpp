/*
 * Imitates the store without any native side: requests with callbacks are answered at once, on the
 * caller's stack, with made-up products and purchases in the text forms the port can parse. The
 * failure, deferred and status callbacks are never used, so only the success path can be exercised
 * with it. It also holds the factory that decides which bridge the program gets.
 */
#include "billing/BillingLogger.h"
#include "billing/StoreRecords.h"
#include "billing/store/OstrelBillingPlugins.h"
#include "engine/core/Settings.h"
#include "foundation/plugins/CallbackObjectName.h"
#include "foundation/plugins/PluginFactory.h"

namespace billing {
namespace {

constexpr const char* kTag = "[OstrelBillingPluginEditor]";

// The same product for whatever sku is asked, at 10.0 BRL; an unknown sku is therefore never
// refused.
BillingProduct TestProduct(const std::string& sku) {
    BillingProduct product("description", "", 10.0f, sku, "BRL", "", "title", "");
    return product;
}

void Answer(const PluginCallback& callback, const std::string& text) {
    // Callers may pass null for an answer they do not want, and calling an empty callback would
    // fail.
    if (callback) {
        callback(text);
    }
}

}  // namespace

void OstrelBillingPluginEditor::Init(const std::string& /*sessionToken*/, const std::string& /*userId*/,
                                     PluginCallback onSuccess, PluginCallback /*onFailure*/,
                                     PluginCallback /*onStatusUpdate*/) {
    BillingLogger::Log(kTag, "Session token received");
    // The wording does not matter to the port's Init, which logs a success text and reports
    // Success whatever it says.
    Answer(onSuccess, "Initialized");
}

void OstrelBillingPluginEditor::UpdateSessionToken(const std::string& /*sessionToken*/, const std::string& /*userId*/) {
    BillingLogger::Log(kTag, "Session token received");
}

void OstrelBillingPluginEditor::GetProduct(const std::string& sku, PluginCallback onSuccess,
                                           PluginCallback /*onFailure*/) {
    BillingLogger::Log(kTag, "Get product: " + sku);
    Answer(onSuccess, TestProduct(sku).ToJson().dump());
}

void OstrelBillingPluginEditor::FetchProducts(const std::vector<std::string>& availableSkus, PluginCallback onSuccess,
                                              PluginCallback /*onFailure*/) {
    BillingLogger::Log(kTag, "FetchProducts");
    std::vector<BillingProduct> products;
    for (const std::string& sku : availableSkus) {
        products.push_back(TestProduct(sku));
    }
    // Wrapped in the record, not sent as a bare list, because that is the form the port parses for
    // products.
    Answer(onSuccess, BillingQueryProductsData(std::move(products)).ToJsonText());
}

void OstrelBillingPluginEditor::BuyIapProduct(const std::string& sku, PluginCallback onSuccess,
                                              PluginCallback /*onFailure*/, PluginCallback /*onDeferred*/) {
    BillingLogger::Log(kTag, "SKU: " + sku);
    // A new GUID for each purchase keeps the ids apart when the same sku is bought twice.
    BillingPurchase purchase(foundation::CallbackObjectName::NewGuid() + "-EditorTest", "orderIdTest", "PURCHASED", sku,
                             true);
    Answer(onSuccess, purchase.ToJson().dump());
}

void OstrelBillingPluginEditor::BuySubscription(const std::string& sku, PluginCallback onSuccess,
                                                PluginCallback /*onFailure*/, PluginCallback /*onDeferred*/) {
    BillingLogger::Log(kTag, "BuySubscription");
    BillingLogger::Log(kTag, "SKU: " + sku);
    // Unlike a product purchase, a subscription always has the same id.
    Answer(onSuccess, BillingPurchase("ostrelId", "orderIdTest", "PURCHASED", sku, true).ToJson().dump());
}

void OstrelBillingPluginEditor::FetchPurchases(PluginCallback onSuccess, PluginCallback /*onFailure*/) {
    BillingLogger::Log(kTag, "FetchPurchases");
    // Sent as a bare array, which the port's purchase reader accepts next to the wrapped form.
    Json list = Json::array();
    // Counts from 1, giving "orderIdTest1" with "test1.sku" up to "orderIdTest3" with "test3.sku".
    // The list is fixed and does not include purchases made through this bridge.
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        list.push_back(BillingPurchase("ostrelId", "orderIdTest" + n, "PURCHASED", "test" + n + ".sku", true).ToJson());
    }
    Answer(onSuccess, list.dump());
}

std::unique_ptr<IOstrelBillingPlugin> OstrelBillingPluginFactory::Create() {
    // Checked first, so the setting overrides the platform's choice; when it is not set, the
    // shared plugin factory picks among the three bridges.
    if (engine::Settings::GetBool(EditorStoreSetting, false)) {
        return std::make_unique<OstrelBillingPluginEditor>();
    }
    return foundation::PluginFactory<IOstrelBillingPlugin, OstrelBillingPluginAndroid, OstrelBillingPluginIos,
                                     OstrelBillingPluginEditor>::Create();
}

}  // namespace billing
