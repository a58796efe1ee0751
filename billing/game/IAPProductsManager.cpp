/*
 * Carries the player's session into the billing manager and purchase results back into the
 * profile. Init runs StartUp, which waits for a session and passes it to InitializeBilling; later
 * sessions enter through UpdateSession, which drops, parks or applies them according to
 * _startingUp and _initializing. _isReady is the gate BuyProduct checks, and it opens only after
 * billing has accepted a session. ApplyPurchase stands apart from that state: it is static and
 * works on the report and the current profile alone.
 */
#include "billing/game/IAPProductsManager.h"

#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "billing/ZtCoreBillingManager.h"
#include "account/game/AuthenticationController.h"
#include "account/game/InAppRequestResponse.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {
namespace {

using Code = billing::BillingData::BillingStatusEnum;

// Accepts JSON integers only: 250 passes, while 250.0, "250" and a missing member do not.
bool IsInt(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_number_integer();
}

// The answer's "Wallet" holds both balances; a reader would take a missing one as 0.
bool CarriesWallet(const std::string& text) {
    std::optional<nlohmann::json> json = engine::JsonText::Parse(text, engine::JsonText::MaxDepth(), nullptr);
    if (!json || !json->is_object()) {
        return false;
    }
    auto wallet = json->find("Wallet");
    return wallet != json->end() && wallet->is_object() && IsInt(*wallet, "_coins") && IsInt(*wallet, "_premia");
}

}  // namespace

// A manager set through SetBillingManager wins over the singleton. The lookup is repeated on each
// call and can give null, so callers test the result.
billing::ZtCoreBillingManager* IAPProductsManager::Billing() const {
    return _billing != nullptr ? _billing : billing::ZtCoreBillingManager::Instance();
}

std::vector<std::string> IAPProductsManager::Skus() const {
    std::vector<std::string> skus;
    for (const IAPProductEntry& entry : _skuToProducts) {
        skus.push_back(entry.Key);
    }
    return skus;
}

// The flag is raised before the routine starts. Raised afterwards, it could overwrite the false of
// a routine that had already finished, and UpdateSession would then ignore every later session.
void IAPProductsManager::Init() {
    _startingUp = true;
    StartRoutine(StartUp());
}

engine::Task<void> IAPProductsManager::StartUp() {
    co_await engine::WaitUntil([] {
        AuthenticationController* auth = AuthenticationController::Instance();
        return auth != nullptr && auth->IsReady();
    });
    AuthenticationController* auth = AuthenticationController::Instance();
    if (auth != nullptr && !auth->HasSession()) {
        co_await auth->AnonymousLogin();
        // The controller is looked up again because it may have gone or been replaced while the
        // login was awaited.
        auth = AuthenticationController::Instance();
    }
    UserSessionPtr session = auth != nullptr ? auth->Session() : nullptr;
    // Cleared before the null check, so that an offline start still lets a later session in.
    // Nothing is awaited between reading the session and this line, so no session change can slip
    // in between and be lost.
    _startingUp = false;
    if (session == nullptr) {
        // Offline: the next session (a later sign-in) starts billing through UpdateSession.
        engine::Log::Warning("No session after the anonymous login; billing waits for a new session",
                             "IAPProductsManager");
        co_return;
    }
    InitializeBilling(*session);
}

void IAPProductsManager::InitializeBilling(const UserSession& session) {
    billing::ZtCoreBillingManager* manager = Billing();
    if (manager == nullptr) {
        engine::Log::Error("No billing manager in the scene", "IAPProductsManager");
        return;
    }
    // Set before Initialize, so a purchase delivered during initialization already finds its
    // listener. The lambda captures nothing and needs no living products manager.
    manager->SetRedeliveryListener([](const billing::BillingPurchaseReport& report) {
        if (ApplyPurchase(report)) {
            engine::Log::Info("A purchase delivered after its screen had gone is credited", "IAPProductsManager");
        }
    });
    engine::Ref<IAPProductsManager> self = this;
    // Raised before the call for the same reason as in Init: an answer given at once must be able
    // to clear it for good.
    _initializing = true;
    manager->Initialize(session.UserToken(), session.UserId(), Skus(), [self](const billing::BillingStatus& status) {
        if (!self) {
            return;
        }
        self->_initializing = false;
        // Any other status leaves _isReady false. The next session then goes through
        // InitializeBilling again, as long as the manager still reports itself uninitialized.
        if (status.Code() == Code::Success) {
            self->_isReady = true;
        }
        // The waiting session is taken out of the field first and applied last. With _initializing
        // still true, UpdateSession would only park it again.
        if (UserSessionPtr pending = std::move(self->_pendingSession)) {
            self->_pendingSession = nullptr;
            self->UpdateSession(pending);
        }
    });
}

void IAPProductsManager::UpdateSession(const UserSessionPtr& session) {
    if (session == nullptr || _startingUp) {
        return;
    }
    // One slot is enough because only the newest session counts: if B and then C arrive while A is
    // starting billing, C replaces B.
    if (_initializing) {
        _pendingSession = session;
        return;
    }
    // Purchases are refused from here until the new session is in place; without a manager they
    // stay refused.
    _isReady = false;
    billing::ZtCoreBillingManager* manager = Billing();
    if (manager == nullptr) {
        return;
    }
    // Reached after an offline start or a failed initialization. There is no running billing to
    // re-target, so the full start is made with this session.
    if (!manager->IsInitialized()) {
        InitializeBilling(*session);
        return;
    }
    manager->UpdateToken(session->UserToken(), session->UserId());
    _isReady = true;
}

void IAPProductsManager::BuyProduct(const std::string& sku, billing::ReportCallback onFinished,
                                    billing::DeferredCallback onDeferred) {
    billing::ZtCoreBillingManager* manager = Billing();
    // The refusal is reported before BuyProduct returns, so onFinished must cope with being called
    // from inside this call. It may be empty, and onDeferred is not used on this path.
    if (!_isReady || manager == nullptr) {
        engine::Log::Warning("A purchase was asked before billing is ready", "IAPProductsManager");
        if (onFinished) {
            onFinished(billing::BillingPurchaseReport(billing::BillingStatus(Code::ServiceUnavailable), "",
                                                      "offer name", "offer group name", "location", "trigger",
                                                      std::nullopt));
        }
        return;
    }
    manager->BuyProduct(sku, "offer name", "offer group name", "location", "trigger", "checkoutId",
                        std::move(onFinished), std::move(onDeferred));
}

std::string IAPProductsManager::GetLocalizedPrice(const std::string& sku) {
    billing::ZtCoreBillingManager* manager = Billing();
    const billing::BillingProduct* product = manager != nullptr ? manager->GetProduct(sku) : nullptr;
    if (product == nullptr) {
        return "";
    }
    // 48 characters hold any finite float: the largest has 39 digits before the point, which makes
    // 44 with sign, point, two decimals and terminator. A price of 4.99 becomes "4.99".
    char price[48] = {};
    std::snprintf(price, sizeof price, "%.2f", static_cast<double>(product->Price()));
    return manager->GetLocalizedProductCurrency(product->CurrencyCode()) + price;
}

bool IAPProductsManager::ApplyPurchase(const billing::BillingPurchaseReport& report) {
    if (report.ResponseJson().empty()) {
        return false;
    }
    std::string error;
    std::optional<InAppRequestResponse> response = InAppRequestResponse::FromJson(report.ResponseJson(), &error);
    if (!response) {
        engine::Log::Error("The purchase answer cannot be read: " + error, "IAPProductsManager");
        return false;
    }
    if (response->ResponseCode != static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::SUCCESS)) {
        return false;
    }
    if (!CarriesWallet(report.ResponseJson())) {
        engine::Log::Error(
            "A registered purchase of " + response->Sku + " answered no wallet; the profile's wallet is left as it is",
            "IAPProductsManager");
        return false;
    }
    // All the checks lie before the first setter, so a refusal cannot leave coins changed and
    // premia not. Applying the same answer twice gives the same wallet, since the balances are set
    // and not added.
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        engine::Log::Error("A registered purchase found no profile to credit", "IAPProductsManager");
        return false;
    }
    profile->wallet.SetCoins(response->Wallet.Coins());
    profile->wallet.SetPremia(response->Wallet.Premia());
    // A failed save is logged by TrySave; the credit stays in memory for the next save.
    profile->TrySave();
    // The upload is started whatever became of the local save.
    profile->SaveToServer();
    return true;
}

void IAPProductsManager::RegisterType() {
    engine::TypeBuilder<IAPProductEntry>("IAPProductEntry")
        .Field("Key", &IAPProductEntry::Key)
        .Field("Value", &IAPProductEntry::Value);
    // Only the product table is registered as a field; the flags, the waiting session and the
    // billing pointer are run-time state and start from their defaults.
    engine::TypeBuilder<IAPProductsManager>("IAPProductsManager")
        .Field("_skuToProducts", &IAPProductsManager::_skuToProducts);
}

void IAPProduct::RegisterType() {
    engine::TypeBuilder<IAPProduct>("IAPProduct")
        .Field("_icon", &IAPProduct::_icon)
        .Field("_hcAmount", &IAPProduct::_hcAmount);
}

}  // namespace game
