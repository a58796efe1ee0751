/*
 * Forwards each billing request to a static method of the Java class and leaves the reading of the
 * answers to the caller. Requests with an answer go through the asynchronous helpers, which put
 * the callback names ahead of the arguments listed here; the session token update and the restore
 * are plain calls without an answer. The order of the listed arguments must match the Java
 * method's parameters.
 */
#include "billing/store/OstrelBillingPlugins.h"

namespace billing {

void OstrelBillingPluginAndroid::Init(const std::string& sessionToken, const std::string& userId,
                                      PluginCallback onSuccess, PluginCallback onFailure,
                                      PluginCallback onStatusUpdate) {
    // The status callback takes a place of its own before the payload, so the Java side receives
    // the token and then the user id last.
    CallAsyncStaticMethodWithStatusUpdate(StartSdkMethodName, std::move(onSuccess), std::move(onFailure),
                                          std::move(onStatusUpdate), {sessionToken, userId});
}

void OstrelBillingPluginAndroid::UpdateSessionToken(const std::string& sessionToken, const std::string& userId) {
    CallStaticMethod(UpdateSessionTokenMethodName, {sessionToken, userId});
}

void OstrelBillingPluginAndroid::GetProduct(const std::string& sku, PluginCallback onSuccess,
                                            PluginCallback onFailure) {
    CallAsyncStaticMethod(GetProductMethodName, std::move(onSuccess), std::move(onFailure), {sku});
}

void OstrelBillingPluginAndroid::BuyIapProduct(const std::string& sku, PluginCallback onSuccess,
                                               PluginCallback onFailure, PluginCallback /*onDeferred*/) {
    // onDeferred is not passed on, so this bridge never calls it; the same holds for
    // subscriptions.
    CallAsyncStaticMethod(BuyIapProductMethodName, std::move(onSuccess), std::move(onFailure), {sku});
}

void OstrelBillingPluginAndroid::BuySubscription(const std::string& sku, PluginCallback onSuccess,
                                                 PluginCallback onFailure, PluginCallback /*onDeferred*/) {
    CallAsyncStaticMethod(BuySubscriptionMethodName, std::move(onSuccess), std::move(onFailure), {sku});
}

void OstrelBillingPluginAndroid::FetchPurchases(PluginCallback onSuccess, PluginCallback onFailure) {
    CallAsyncStaticMethod(FetchPurchasesMethodName, std::move(onSuccess), std::move(onFailure));
}

void OstrelBillingPluginAndroid::RestorePurchases() {
    CallStaticMethod(RestorePurchasesMethodName);
}

void OstrelBillingPluginAndroid::FetchProducts(const std::vector<std::string>& availableSkus, PluginCallback onSuccess,
                                               PluginCallback onFailure) {
    // Wrapped so that the list arrives as one Java string array; two skus are still a single
    // argument.
    CallAsyncStaticMethod(FetchProductsMethodName, std::move(onSuccess), std::move(onFailure),
                          {engine::JavaStringArray(availableSkus)});
}

}  // namespace billing
