#include "billing/game/IAPProductsManager.h"

#include <cstdio>
#include <stdexcept>

#include "billing/ZtCoreBillingManager.h"
#include "account/game/AuthenticationController.h"
#include "account/game/InAppRequestResponse.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {
namespace {

using Code = billing::BillingData::BillingStatusEnum;

}  // namespace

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
        auth = AuthenticationController::Instance();
    }
    UserSessionPtr session = auth != nullptr ? auth->Session() : nullptr;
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
    manager->SetRedeliveryListener(&IAPProductsManager::ApplyPurchase);
    engine::Ref<IAPProductsManager> self = this;
    _initializing = true;
    manager->Initialize(session.UserToken(), session.UserId(), Skus(), [self](const billing::BillingStatus& status) {
        if (!self) {
            return;
        }
        self->_initializing = false;
        if (status.Code() == Code::Success) {
            self->_isReady = true;
        }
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
    if (_initializing) {
        _pendingSession = session;
        return;
    }
    _isReady = false;
    billing::ZtCoreBillingManager* manager = Billing();
    if (manager == nullptr) {
        return;
    }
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
    char price[48] = {};
    std::snprintf(price, sizeof price, "%.2f", static_cast<double>(product->Price()));
    return manager->GetLocalizedProductCurrency(product->CurrencyCode()) + price;
}

void IAPProductsManager::ApplyPurchase(const billing::BillingPurchaseReport& report) {
    std::optional<InAppRequestResponse> response = InAppRequestResponse::FromJson(report.ResponseJson());
    PlayerData* profile = PlayerData::instance();
    if (!response || response->ResponseCode != static_cast<std::int32_t>(InAppRequestResponse::InAppResponseCode::SUCCESS) || profile == nullptr) {
        return;
    }
    profile->wallet.SetCoins(response->Wallet.Coins());
    profile->wallet.SetPremia(response->Wallet.Premia());
    profile->Save();
    engine::Log::Info("A purchase delivered after its screen had gone is credited", "IAPProductsManager");
}

void IAPProductsManager::RegisterType() {
    engine::TypeBuilder<IAPProductEntry>("IAPProductEntry")
        .Field("Key", &IAPProductEntry::Key)
        .Field("Value", &IAPProductEntry::Value);
    engine::TypeBuilder<IAPProductsManager>("IAPProductsManager")
        .Field("_skuToProducts", &IAPProductsManager::_skuToProducts);
}

void IAPProduct::RegisterType() {
    engine::TypeBuilder<IAPProduct>("IAPProduct")
        .Field("_icon", &IAPProduct::_icon)
        .Field("_hcAmount", &IAPProduct::_hcAmount);
}

}  // namespace game
