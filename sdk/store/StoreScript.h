#pragma once
// What the store stand-in sells and how it answers: its products, the start-up, and per
// purchase an outcome scripted by tests or the desktop default, which asks in the window.
// Delays count the stand-in's frames, so a fixed-delta run is reproducible.

#include <string>
#include <vector>

namespace sdk {

struct StoreProduct {
    std::string sku;
    std::string title;
    std::string description;
    float price = 0.0f;
    std::string currencyCode = "USD";
    // "inapp" (consumable), "NonConsumable" or "Subscription".
    std::string type = "inapp";
};

enum class PurchaseOutcome {
    Success,                // charged; the purchase is answered
    UserCanceled,           // nothing charged
    AlreadyOwned,           // nothing new charged; answered "ItemAlreadyOwned"
    DeferredThenCompleted,  // charged and answered only after `afterFrames` (a parent's approval)
    Pending,                // charged after `afterFrames`, never answered; listed unacknowledged
    Failure,                // nothing charged; answered with `failure`
    NoAnswer,               // nothing charged, never answered
    AnswerLostAfterCharge,  // charged, never answered; listed unacknowledged
    DuplicateAnswer,        // charged; the success answer is sent twice
};

struct PurchaseScript {
    PurchaseOutcome outcome = PurchaseOutcome::Success;
    // A status name ("ServiceUnavailable") or a failure record in JSON.
    std::string failure = "UnknownError";
    int afterFrames = 1;

    static PurchaseScript Succeed(int afterFrames = 1) { return {PurchaseOutcome::Success, "", afterFrames}; }
    static PurchaseScript Fail(std::string failure) { return {PurchaseOutcome::Failure, std::move(failure), 1}; }
    static PurchaseScript Outcome(PurchaseOutcome outcome, int afterFrames = 1) { return {outcome, "", afterFrames}; }
};

struct StoreSdkOptions {
    std::vector<StoreProduct> products;
    bool startSucceeds = true;
    // The status updates "startSdk" sends before its answer.
    std::vector<std::string> startSignals = {"BillingInitialized"};
    int answerAfterFrames = 1;
    PurchaseScript defaultPurchase;
    // "fetchPurchases" answers this failure instead of the list, when set.
    std::string fetchPurchasesFailure;
    // Desktop play: every purchase asks "Buy for $0.99? Yes/No" in the window first; No
    // answers UserCanceled. Nothing real is ever charged.
    bool askInWindow = false;

    static StoreSdkOptions Desktop(std::vector<StoreProduct> products) {
        StoreSdkOptions options;
        options.products = std::move(products);
        options.askInWindow = true;
        return options;
    }
};

}  // namespace sdk
