#pragma once
// The game's side of billing: holds the table of in-app products, starts the billing manager
// once the player is signed in, re-targets it when the session changes, buys for the shop's
// currency cards and formats their prices.
//
// A purchase asked before billing is ready is answered at once with ServiceUnavailable, so a
// card waiting behind the overlay always hears back. Purchases billing delivers with nobody
// waiting (charged before a restart, or answered after their caller was told of a time-out)
// are applied to the profile as the shop card applies its own.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "billing/IBillingManager.h"
#include "account/game/UserSession.h"
#include "billing/game/IAPProduct.h"
#include "foundation/singleton/ZTMonoSingleton.h"

namespace billing {
class ZtCoreBillingManager;
}

namespace game {

struct IAPProductEntry {
    std::string Key;
    std::shared_ptr<IAPProduct> Value;
};

class IAPProductsManager : public foundation::ZTMonoSingleton<IAPProductsManager> {
public:
    // The table in its order, the order in which skus go to billing and cards to the shop.
    const std::vector<IAPProductEntry>& SKUToProducts() const { return _skuToProducts; }
    bool IsReady() const { return _isReady; }
    void SetIsReady(bool ready) { _isReady = ready; }

    // Starts the start-up routine and returns at once.
    void Init();
    // A null session changes nothing. Before the start-up routine handed its session to
    // billing, nothing either (the routine reads the newest itself); while billing starts, the
    // newest session waits and is applied once billing answered.
    void UpdateSession(const UserSessionPtr& session);
    void BuyProduct(const std::string& sku, billing::ReportCallback onFinished, billing::DeferredCallback onDeferred);
    // The currency text directly followed by the price with two decimals ("US$5.00"); "" for
    // a product billing does not know (yet).
    std::string GetLocalizedPrice(const std::string& sku);

    // Replaces the profile's wallet with a registered purchase's wallet (it is the wallet after
    // the purchase, not an amount to add), saves the profile and uploads it. False, with the
    // profile untouched, for a report of no registered purchase: no answer, an unreadable one, a
    // non-zero response code, or an answer without a whole "Wallet" (never read as zero).
    static bool ApplyPurchase(const billing::BillingPurchaseReport& report);

    void SetBillingManager(billing::ZtCoreBillingManager* manager) { _billing = manager; }
    void SetProducts(std::vector<IAPProductEntry> products) { _skuToProducts = std::move(products); }

    static void RegisterType();

private:
    engine::Task<void> StartUp();
    void InitializeBilling(const UserSession& session);
    billing::ZtCoreBillingManager* Billing() const;
    std::vector<std::string> Skus() const;

    std::vector<IAPProductEntry> _skuToProducts;
    bool _isReady = false;
    bool _startingUp = false;
    bool _initializing = false;
    UserSessionPtr _pendingSession;
    billing::ZtCoreBillingManager* _billing = nullptr;
};

}  // namespace game
