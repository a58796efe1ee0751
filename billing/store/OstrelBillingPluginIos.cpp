/*
 * Forwards billing requests to native iOS functions, whose arguments are all texts. Requests with
 * an answer pass through the asynchronous helpers, which put the callback names before the
 * payload, while Init and the token update call the native function directly. Answers are not read
 * here; they go to the caller's callbacks as they come.
 */
#include "billing/BillingLogger.h"
#include "billing/StoreRecords.h"
#include "billing/store/OstrelBillingPlugins.h"

namespace billing {
namespace {

constexpr const char* kTag = "[OstrelBillingPluginIos]";

// The quoted names are how the native functions are looked up, so they must match the native side
// exactly; renaming only the constant changes nothing there.
const engine::NativeFunction OstrelBillingInit("OstrelBillingInit");
const engine::NativeFunction OstrelBillingUpdateSessionToken("OstrelBillingUpdateSessionToken");
const engine::NativeFunction OstrelBillingGetProduct("OstrelBillingGetProduct");
const engine::NativeFunction OstrelBillingFetchProducts("OstrelBillingFetchProducts");
const engine::NativeFunction OstrelBillingBuyProduct("OstrelBillingBuyProduct");
const engine::NativeFunction OstrelBillingFetchPurchases("OstrelBillingFetchPurchases");
const engine::NativeFunction OstrelBillingRestorePurchases("OstrelBillingRestorePurchases");
const engine::NativeFunction OstrelBillingBuySubscription("OstrelBillingBuySubscription");

}  // namespace

void OstrelBillingPluginIos::Init(const std::string& sessionToken, const std::string& /*userId*/,
                                  PluginCallback /*onSuccess*/, PluginCallback /*onFailure*/,
                                  PluginCallback /*onStatusUpdate*/) {
    // Only the token is sent. The callbacks are not handed over, so this bridge does not report
    // the start-up through them.
    OstrelBillingInit({sessionToken});
}

void OstrelBillingPluginIos::UpdateSessionToken(const std::string& sessionToken, const std::string& /*userId*/) {
    OstrelBillingUpdateSessionToken({sessionToken});
}

void OstrelBillingPluginIos::GetProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure) {
    CallAsyncStaticMethod(OstrelBillingGetProduct, std::move(onSuccess), std::move(onFailure), {sku});
}

void OstrelBillingPluginIos::BuyIapProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                                           PluginCallback onDeferred) {
    // The deferred callback travels in the status-update slot, so a status answer to a purchase
    // means it was deferred. For sku "a" the native side gets five texts, with "OnStatusUpdate" at
    // index 3 and "a" at 4.
    CallAsyncStaticMethodWithStatusUpdate(OstrelBillingBuyProduct, std::move(onSuccess), std::move(onFailure),
                                          std::move(onDeferred), {sku});
}

void OstrelBillingPluginIos::BuySubscription(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                                             PluginCallback onDeferred) {
    CallAsyncStaticMethodWithStatusUpdate(OstrelBillingBuySubscription, std::move(onSuccess), std::move(onFailure),
                                          std::move(onDeferred), {sku});
}

void OstrelBillingPluginIos::FetchPurchases(PluginCallback onSuccess, PluginCallback onFailure) {
    CallAsyncStaticMethod(OstrelBillingFetchPurchases, std::move(onSuccess), std::move(onFailure));
}

void OstrelBillingPluginIos::RestorePurchases() {
    // The helper wants a pair of callbacks but RestorePurchases receives none, so two handlers
    // that do nothing fill the places.
    CallAsyncStaticMethod(OstrelBillingRestorePurchases, &OstrelBillingPluginIos::OnRestoreSuccess,
                          &OstrelBillingPluginIos::OnRestoreFailed);
}

void OstrelBillingPluginIos::FetchProducts(const std::vector<std::string>& availableSkus, PluginCallback onSuccess,
                                           PluginCallback onFailure) {
    // Packs the list into one JSON text, as a native argument cannot be a list: "a" and "b" become
    // {"skuList":["a","b"]}.
    std::string skuList = OstrelBillingSkuList(availableSkus).ToJsonText();
    BillingLogger::Log(kTag, "Fetching products: " + skuList);
    CallAsyncStaticMethod(OstrelBillingFetchProducts, std::move(onSuccess), std::move(onFailure), {skuList});
}

// Empty because the interface has no callback to pass a restore answer to; the message is dropped.
void OstrelBillingPluginIos::OnRestoreSuccess(const std::string& /*message*/) {}

void OstrelBillingPluginIos::OnRestoreFailed(const std::string& /*message*/) {}

}  // namespace billing
