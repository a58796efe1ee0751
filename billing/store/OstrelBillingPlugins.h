#pragma once
// The three bridges of the native store: the Java class on Android, the native functions on
// iOS, and the editor's stand-in that buys everything at once without a store.

#include <memory>
#include <string>
#include <vector>

#include "billing/store/IOstrelBillingPlugin.h"
#include "engine/bridge/NativeFunction.h"
#include "foundation/plugins/PluginAndroid.h"
#include "foundation/plugins/PluginiOS.h"

namespace billing {

class OstrelBillingPluginAndroid : public foundation::PluginAndroid, public IOstrelBillingPlugin {
public:
    static constexpr const char* JavaPackageName = "com.hollin.zentari.ztcore.billing.ostrel.norvikInterfaces";
    static constexpr const char* JavaClassName = "OstrelBillingPluginNorvikInterface";
    static constexpr const char* StartSdkMethodName = "startSdk";
    static constexpr const char* UpdateSessionTokenMethodName = "updateSessionToken";
    static constexpr const char* GetProductMethodName = "getProduct";
    static constexpr const char* BuyIapProductMethodName = "buyIapProduct";
    static constexpr const char* BuySubscriptionMethodName = "buySubscription";
    static constexpr const char* FetchPurchasesMethodName = "fetchPurchases";
    static constexpr const char* FetchProductsMethodName = "fetchProducts";
    static constexpr const char* RestorePurchasesMethodName = "restorePurchases";

    // The Java class's full name.
    static std::string JavaClass() { return std::string(JavaPackageName) + "." + JavaClassName; }

    OstrelBillingPluginAndroid() : PluginAndroid(JavaPackageName, JavaClassName) {}

    void Init(const std::string& sessionToken, const std::string& userId, PluginCallback onSuccess,
              PluginCallback onFailure, PluginCallback onStatusUpdate) override;
    void UpdateSessionToken(const std::string& sessionToken, const std::string& userId) override;
    void GetProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure) override;
    // Android has no deferral channel: `onDeferred` is never called.
    void BuyIapProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                       PluginCallback onDeferred) override;
    void BuySubscription(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                         PluginCallback onDeferred) override;
    void FetchPurchases(PluginCallback onSuccess, PluginCallback onFailure) override;
    void RestorePurchases() override;
    void FetchProducts(const std::vector<std::string>& availableSkus, PluginCallback onSuccess,
                       PluginCallback onFailure) override;
};

class OstrelBillingPluginIos : public foundation::PluginiOS, public IOstrelBillingPlugin {
public:
    void Init(const std::string& sessionToken, const std::string& userId, PluginCallback onSuccess,
              PluginCallback onFailure, PluginCallback onStatusUpdate) override;
    void UpdateSessionToken(const std::string& sessionToken, const std::string& userId) override;
    void GetProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure) override;
    // The deferral arrives as the call's status update.
    void BuyIapProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                       PluginCallback onDeferred) override;
    void BuySubscription(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                         PluginCallback onDeferred) override;
    void FetchPurchases(PluginCallback onSuccess, PluginCallback onFailure) override;
    void RestorePurchases() override;
    void FetchProducts(const std::vector<std::string>& availableSkus, PluginCallback onSuccess,
                       PluginCallback onFailure) override;

    // The restore answers land here and do nothing.
    static void OnRestoreSuccess(const std::string& message);
    static void OnRestoreFailed(const std::string& message);
};

// Answers inside the call; never fails or defers. Chosen only by a setting or a test.
class OstrelBillingPluginEditor : public IOstrelBillingPlugin {
public:
    void Init(const std::string& sessionToken, const std::string& userId, PluginCallback onSuccess,
              PluginCallback onFailure, PluginCallback onStatusUpdate) override;
    void UpdateSessionToken(const std::string& sessionToken, const std::string& userId) override;
    void GetProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure) override;
    void BuyIapProduct(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                       PluginCallback onDeferred) override;
    void BuySubscription(const std::string& sku, PluginCallback onSuccess, PluginCallback onFailure,
                         PluginCallback onDeferred) override;
    void FetchPurchases(PluginCallback onSuccess, PluginCallback onFailure) override;
    void RestorePurchases() override {}
    void FetchProducts(const std::vector<std::string>& availableSkus, PluginCallback onSuccess,
                       PluginCallback onFailure) override;
};

// The bridge of the platform the game plays as. On the desktop the game plays as Android, so
// the Java bridge (and the store stand-in behind it) is the default; the editor bridge is
// taken only when the setting "billing.editor_store" is on.
class OstrelBillingPluginFactory {
public:
    static constexpr const char* EditorStoreSetting = "billing.editor_store";
    static std::unique_ptr<IOstrelBillingPlugin> Create();
};

}  // namespace billing
