#pragma once
// ShopUI: the shop screen, in its own scene loaded over the menu or the results. Three tabs
// over the common list base (characters, boosters, currency packs), the wallet shown every
// frame, and the shop's popups. Closing it unloads the scene and has the menu redraw.
//
// The get-coins ad goes through the ad framework; while the framework has not started its
// button stays not interactable. The currency tab's purchase outcomes show the purchase
// popups: a cancelled purchase shows nothing, one the store defers tells the player it is
// pending (the store completes it later, so asking to pay again would be wrong), any other
// failure shows its composed error text.

#include <cstdint>
#include <memory>

#include "ads/config/AdLocationConfig.h"
#include "billing/BillingData.h"
#include "billing/game/IAPProduct.h"
#include "engine/assets/AddressableHandle.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "foundation/gameutils/BackKeyListener.h"
#include "game/runner/consumables/ConsumableDatabase.h"
#include "game/ui/PurchaseFailurePopup.h"
#include "game/ui/PurchaseSuccessPopup.h"
#include "game/ui/TabsController.h"
#include "game/ui/TweenButton.h"
#include "game/ui/shop/IAPShopView.h"
#include "game/ui/shop/ShopCharacterList.h"
#include "game/ui/shop/ShopItemList.h"
#include "game/ui/shop/ShopList.h"

namespace game {

class ShopUI : public foundation::BackKeyListener {
public:
    enum class TabsOrder : std::int32_t { Armor = 0, Boosters = 1, Currencies = 2 };

    static constexpr const char* SHOP_SCENE_NAME = "Assets/Game/Art/Scenes/Shop.norvik";
    static constexpr std::int32_t k_AdRewardCoins = 100;
    static constexpr const char* PurchasePendingKey = "PurchasePending";
    static constexpr const char* PurchasePendingFallback =
        "Your purchase is waiting for the store. The premia arrive once the store completes it.";

    static inline TabsOrder TabToOpen = TabsOrder::Armor;
    static bool IsVisible() { return s_IsVisible; }
    // Loads the shop scene on `tab`; while one is loaded or loading, only the tab is noted.
    static void OpenStore(TabsOrder tabToOpen);
    static bool IsOpen() { return _sceneInstance.IsValid(); }
    // Forgets the scene without unloading it: a new engine has no scenes (tests).
    static void Reset();

    void CloseScene();
    void OnBackKey() override { CloseScene(); }
    void OpenCharacterList() { ForceTabSwitch(TabsOrder::Armor); }
    void OpenItemList() { ForceTabSwitch(TabsOrder::Boosters); }
    void OpenIapList() { ForceTabSwitch(TabsOrder::Currencies); }
    void ShowRewardedAd();
    void ShowNotEnoughMoneyPopup(int price);
    void HideNotEnoughMoneyPopup();
    void ShowSuccessPopup(const IAPProduct& product);
    void ShowFailurePopup(billing::BillingData::BillingStatusEnum status);

    ShopList* OpenList() const { return m_OpenList.Get(); }

    // Scene data.
    std::shared_ptr<ConsumableDatabase> consumableDatabase;
    // The get-coins rewarded ad's location.
    std::shared_ptr<ads::AdLocationConfig> _getCoins;
    engine::Ref<ShopItemList> itemList;
    engine::Ref<ShopCharacterList> characterList;
    // The currency tab: the products manager's cards.
    engine::Ref<IAPShopView> _iapStore;
    engine::Ref<TabsController> _tabsController;
    engine::Ref<engine::Text> coinCounter;
    engine::Ref<engine::Text> premiumCounter;
    engine::Ref<TweenButton> _getCoinsButton;
    engine::Ref<engine::SceneObject> _notEnoughMoneyPopup;
    engine::Ref<engine::Text> _notEnoughMoneyLabel;
    engine::Ref<PurchaseFailurePopup> _failurePopup;
    engine::Ref<PurchaseSuccessPopup> _successPopup;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override { s_IsVisible = true; }
    void OnDisable() override { s_IsVisible = false; }
    void OnDestroy() override;

private:
    ShopList* ListOf(TabsOrder tab) const;
    void InitialTab(TabsOrder tab);
    void OnTabClicked(int tab);
    void ForceTabSwitch(TabsOrder tab);

    engine::Ref<ShopList> m_OpenList;
    engine::EventId m_TabSubscription = 0;
    engine::EventId m_FundsSubscription = 0;
    engine::EventId m_PurchaseSuccessSubscription = 0;
    engine::EventId m_PurchaseFailureSubscription = 0;

    static inline engine::AddressableHandle _sceneInstance;
    static inline bool s_IsVisible = false;
};

}  // namespace game
