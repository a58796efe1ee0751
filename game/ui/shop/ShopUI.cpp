/*
 * Runs the shop scene from load to unload. OpenStore records the wanted tab in static state and
 * starts an additive load; Start then reads that tab, loads the databases, opens the first list
 * and subscribes to tab, purchase and shortfall events. Tab changes go through InitialTab, which
 * swaps the single open list, while the wallet texts are polled from PlayerData in Update. The
 * static scene handle decides whether the shop counts as open, so loading sets it and closing
 * clears it.
 */
#include "game/ui/shop/ShopUI.h"

#include <memory>

#include "ads/game/FallibleRewardedAdListener.h"
#include "ads/system/OQAdSystem.h"
#include "billing/game/PurchaseErrorHelper.h"
#include "engine/assets/Addressables.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/LoadoutState.h"
#include "game/flow/states/ProfileSaving.h"
#include "game/runner/character/CharacterDatabase.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/WaitingScreen.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {

void ShopUI::OpenStore(TabsOrder tabToOpen) {
    // Stored before the load starts, because the ShopUI that needs it lives in the scene being
    // loaded and picks it up in Start.
    TabToOpen = tabToOpen;
    if (_sceneInstance.IsValid()) {
        return;
    }
    _sceneInstance = engine::Addressables::LoadSceneAsync(SHOP_SCENE_NAME, engine::LoadSceneMode::Additive, true, 100);
}

void ShopUI::Reset() {
    _sceneInstance = {};
    s_IsVisible = false;
    TabToOpen = TabsOrder::Armor;
}

// The order matters: the profile and the three databases are requested before InitialTab opens a
// list. Scene references are checked one by one, so a scene without a given widget skips just that
// part.
void ShopUI::Start() {
    PlayerData::Create();
    if (consumableDatabase) {
        consumableDatabase->Load();
    }
    CharacterDatabase::LoadDatabase();
    ThemeDatabase::LoadDatabase();
    // Before the first tab opens: the currency tab may be it, and its cards answer purchases.
    if (_iapStore) {
        m_PurchaseSuccessSubscription =
            _iapStore->PurchaseSuccess().Add([this](const std::shared_ptr<IAPProduct>& product) {
                // A success event with a null product shows no popup, since ShowSuccessPopup takes
                // a reference.
                if (product) {
                    ShowSuccessPopup(*product);
                }
            });
        m_PurchaseFailureSubscription = _iapStore->PurchaseFailure().Add(
            [this](billing::BillingData::BillingStatusEnum status) { ShowFailurePopup(status); });
    }
    if (_tabsController) {
        _tabsController->Init(static_cast<int>(TabToOpen));
    }
    // The first list is opened directly here, and the tab event is subscribed to only afterwards,
    // so a change raised during Init cannot reach OnTabClicked and open the list a second time.
    InitialTab(TabToOpen);
    if (_tabsController) {
        m_TabSubscription = _tabsController->OnTabChanged.Add([this](int tab) { OnTabClicked(tab); });
    }
    if (characterList) {
        m_FundsSubscription =
            characterList->OnTryToBuyWithInsufficientFunds.Add([this](int price) { ShowNotEnoughMoneyPopup(price); });
    }
    if (_getCoinsButton) {
        _getCoinsButton->SetInteractable(ads::OQAdSystem::Service() != nullptr);
    }
}

// The handlers added in Start capture a raw this, so they must be removed before the object goes
// away; otherwise a later event would call into a destroyed ShopUI.
void ShopUI::OnDestroy() {
    if (_tabsController) {
        _tabsController->OnTabChanged.Remove(m_TabSubscription);
    }
    if (characterList) {
        characterList->OnTryToBuyWithInsufficientFunds.Remove(m_FundsSubscription);
    }
    if (_iapStore) {
        _iapStore->PurchaseSuccess().Remove(m_PurchaseSuccessSubscription);
        _iapStore->PurchaseFailure().Remove(m_PurchaseFailureSubscription);
    }
}

// Polling the wallet each frame means code that changes coins or premia, such as the ad reward,
// does not have to notify the shop.
void ShopUI::Update() {
    BackKeyListener::Update();
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        return;
    }
    if (coinCounter) {
        coinCounter->SetText(std::to_string(profile->wallet.Coins()));
    }
    if (premiumCounter) {
        premiumCounter->SetText(std::to_string(profile->wallet.Premia()));
    }
}

ShopList* ShopUI::ListOf(TabsOrder tab) const {
    switch (tab) {
        case TabsOrder::Armor:
            return characterList.Get();
        case TabsOrder::Boosters:
            return itemList.Get();
        case TabsOrder::Currencies:
            break;
    }
    // Reached for Currencies and also for a value outside the enum, which is possible because
    // OnTabClicked casts a plain int. Tab 7, for example, would give the currency list.
    return _iapStore.Get();
}

// Closes the current list before opening the next, so at most one list opened here stays open.
// Choosing the same tab again closes and reopens its list. If the tab's list is not set,
// m_OpenList becomes empty and nothing is shown.
void ShopUI::InitialTab(TabsOrder tab) {
    if (m_OpenList) {
        m_OpenList->Close();
    }
    m_OpenList = ListOf(tab);
    if (m_OpenList) {
        m_OpenList->Open();
    }
}

void ShopUI::OnTabClicked(int tab) {
    InitialTab(static_cast<TabsOrder>(tab));
}

void ShopUI::ForceTabSwitch(TabsOrder tab) {
    if (_tabsController && _tabsController->IsInitialized()) {
        // Once the controller is initialized, the list swap is left to its OnTabChanged event,
        // which Start routes to OnTabClicked; calling that here as well could open the list twice.
        _tabsController->ChangeTabSelected(static_cast<int>(tab));
        return;
    }
    if (_tabsController) {
        _tabsController->ChangeTabSelected(static_cast<int>(tab));
    }
    // Without an initialized controller the list is switched directly instead of relying on the
    // event.
    OnTabClicked(static_cast<int>(tab));
}

void ShopUI::CloseScene() {
    if (_sceneInstance.IsValid()) {
        engine::Addressables::UnloadSceneAsync(_sceneInstance);
        // Clearing the handle right after requesting the unload makes IsOpen return false at once
        // and lets OpenStore start a new load.
        _sceneInstance = {};
    }
    GameManager* manager = GameManager::Instance();
    // Only a LoadoutState on top of the stack is refreshed. The cast gives null for another state
    // or for no state, so closing the shop over a different screen skips this step.
    if (auto* menu = manager != nullptr ? dynamic_cast<LoadoutState*>(manager->TopState()) : nullptr) {
        menu->Refresh();
    }
}

void ShopUI::ShowRewardedAd() {
    // The button is disabled until the ad responds, so it cannot start a second request while one
    // is pending.
    if (_getCoinsButton) {
        _getCoinsButton->SetInteractable(false);
    }
    WaitingScreen::ShowWaitingScreen();
    engine::Ref<ShopUI> self(this);
    auto listener = std::make_shared<FallibleRewardedAdListener>([self](AdResponse response) {
        // The waiting screen and button are restored before the response is checked, so a failed
        // ad leaves the shop usable too.
        WaitingScreen::HideWaitingScreen();
        if (self && self->_getCoinsButton) {
            self->_getCoinsButton->SetInteractable(true);
        }
        PlayerData* profile = PlayerData::instance();
        if (!response.IsValid() || profile == nullptr) {
            return;
        }
        // The reward depends on the profile and not on self, so it is still paid if the shop has
        // closed meanwhile. With 250 coins the wallet goes to 350, and the profile is then saved.
        profile->wallet.SetCoins(profile->wallet.Coins() + k_AdRewardCoins);
        SaveProfileOrLog();
    });
    ads::OQAdSystem::ShowAd(_getCoins, listener);
}

void ShopUI::ShowNotEnoughMoneyPopup(int price) {
    if (_notEnoughMoneyPopup) {
        _notEnoughMoneyPopup->SetActive(true);
    }
    PlayerData* profile = PlayerData::instance();
    // The shortfall is counted in premia: a price of 50 with 20 premia held gives 30. With no
    // profile the whole price is shown as missing.
    const int missing = price - (profile != nullptr ? profile->wallet.Premia() : 0);
    if (_notEnoughMoneyLabel) {
        LocalizationKey text("StoreInsufficientMoneyTitleDetailedInfo", "You need more {0} to finish your purchase!");
        _notEnoughMoneyLabel->SetText(text.Localize({missing}));
    }
}

void ShopUI::HideNotEnoughMoneyPopup() {
    if (_notEnoughMoneyPopup) {
        _notEnoughMoneyPopup->SetActive(false);
    }
}

void ShopUI::ShowSuccessPopup(const IAPProduct& product) {
    if (_successPopup) {
        _successPopup->ShowPopup(product);
    }
}

void ShopUI::ShowFailurePopup(billing::BillingData::BillingStatusEnum status) {
    using Code = billing::BillingData::BillingStatusEnum;
    // Also covers a missing popup, so the calls below can use _failurePopup without checking it
    // again.
    if (status == Code::UserCanceled || !_failurePopup) {
        return;
    }
    if (status == Code::Deferred) {
        _failurePopup->ShowPopup(LocalizationKey(PurchasePendingKey, PurchasePendingFallback).Localize());
        return;
    }
    _failurePopup->ShowPopup(PurchaseErrorHelper::ComposedErrorMessage(status));
}

void ShopUI::RegisterType() {
    using engine::TypeBuilder;
    // These strings are the names scene data looks up, so renaming a C++ member must leave its
    // string alone. The subscription ids and m_OpenList are left out because they are set at run
    // time.
    TypeBuilder<ShopUI>("ShopUI")
        .Inherits<foundation::BackKeyListener>()
        .Method("CloseScene", &ShopUI::CloseScene)
        .Method("OpenCharacterList", &ShopUI::OpenCharacterList)
        .Method("OpenItemList", &ShopUI::OpenItemList)
        .Method("OpenIapList", &ShopUI::OpenIapList)
        .Method("ShowRewardedAd", &ShopUI::ShowRewardedAd)
        .Method("HideNotEnoughMoneyPopup", &ShopUI::HideNotEnoughMoneyPopup)
        .Field("consumableDatabase", &ShopUI::consumableDatabase)
        .Field("_getCoins", &ShopUI::_getCoins)
        .Field("itemList", &ShopUI::itemList)
        .Field("characterList", &ShopUI::characterList)
        .Field("_iapStore", &ShopUI::_iapStore)
        .Field("_tabsController", &ShopUI::_tabsController)
        .Field("coinCounter", &ShopUI::coinCounter)
        .Field("premiumCounter", &ShopUI::premiumCounter)
        .Field("_getCoinsButton", &ShopUI::_getCoinsButton)
        .Field("_notEnoughMoneyPopup", &ShopUI::_notEnoughMoneyPopup)
        .Field("_notEnoughMoneyLabel", &ShopUI::_notEnoughMoneyLabel)
        .Field("_failurePopup", &ShopUI::_failurePopup)
        .Field("_successPopup", &ShopUI::_successPopup);
}

}  // namespace game
