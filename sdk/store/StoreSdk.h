#pragma once
// The desktop stand-in for the native store's Java side. It registers with the engine's native
// bridge as the store plugin's Java class and answers through the callback object each call
// names, a frame or more later, as the device's store does.
//
// A charge is real only to the local services: the stand-in asks the store issuer of the
// game backend (POST "/store/v1/transactions" at the setting "store.issuer_url", with the key
// of "store.issuer_key") for a fresh transaction id, which the backend then validates when
// the game registers the purchase. The purchases it made are kept across runs in
// "store/purchases.json" in the data folder; one counts as acknowledged once its answer was
// sent to the game.
//
// Install once the engine exists (the bridge forgets its classes when the engine starts).
// Scripting and the record are for tests; main thread only.

#include <filesystem>
#include <string>
#include <vector>

#include "sdk/store/StoreScript.h"

namespace sdk {

struct StorePurchase {
    std::string id;
    std::string orderId;
    std::string state;
    std::string sku;
    bool isAcknowledged = false;
};

class StoreSdk {
public:
    static constexpr const char* JavaClassName =
        "com.hollin.zentari.ztcore.billing.ostrel.norvikInterfaces.OstrelBillingPluginNorvikInterface";

    static void Install(StoreSdkOptions options = {});
    static void Uninstall();
    static bool IsInstalled();
    // Changes take effect with the next call.
    static StoreSdkOptions& Options();

    // The next purchases answer so, one each; purchases with nothing queued take the default.
    static void QueuePurchase(PurchaseScript script);
    // The purchases the store has made, oldest first, as kept in its file.
    static std::vector<StorePurchase> Purchases();
    static std::filesystem::path PurchasesFile();
    // "method(arg, ...)" per Java call, oldest first; tokens are left out.
    static std::vector<std::string> CallLog();

    // The window's question: Yes buys as scripted, No answers UserCanceled.
    static bool IsAsking();
    static void AnswerQuestion(bool yes);

    // The per-frame update: sends what came due.
    static void Tick();
};

}  // namespace sdk
