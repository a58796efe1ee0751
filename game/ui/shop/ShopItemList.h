#pragma once
// ShopItemList: the shop's booster tab. One row per power-up kind the catalogue holds, with
// its owned count, its price and a buy button that is interactable exactly while the wallet
// covers the price (each refresh sets it again, so a row becomes buyable once coins arrive).
//
// A booster with a rewarded-ad location also has an ad button: one booster for a watched ad,
// claimed on the game backend as the one-time reward of that location's name. The button
// follows the reward's availability, and looks disabled while no ad system exists.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/config/AdLocationConfig.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "game/runner/consumables/ConsumableType.h"
#include "game/ui/shop/ShopItemListItem.h"
#include "game/ui/shop/ShopList.h"

namespace game {

class Consumable;

class ShopItemList : public ShopList {
public:
    static constexpr std::array<ConsumableType, 8> ConsumablesTypes = {ConsumableType::NONE,
                                                                       ConsumableType::COIN_MAG,
                                                                       ConsumableType::SCORE_MULTIPLIER,
                                                                       ConsumableType::INVINCIBILITY,
                                                                       ConsumableType::SUPER_JUMP,
                                                                       ConsumableType::FLY,
                                                                       ConsumableType::COIN_MULTIPLIER,
                                                                       ConsumableType::MAX_COUNT};

    void Populate() override;
    void Buy(ConsumableType type);
    void RefreshButton(const engine::Ref<ShopItemListItem>& row, ConsumableType type);
    // Fire and forget; the booster is granted once, when the ad was watched and the claim
    // accepted, also if the shop closed meanwhile.
    static engine::Task<void> WatchAdFor(engine::Ref<ShopItemList> list, engine::Ref<ShopItemListItem> row,
                                         ConsumableType type);

    // "x" and the count with at least two digits: x00, x07, x123.
    static std::string CountText(int count);

    // Scene data: the rewarded ad shown for a booster.
    std::shared_ptr<ads::AdLocationConfig> _adForConsumable;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    void SetUpRow(engine::SceneObject& instance, ConsumableType type);
    void ShowAdButton(ShopItemListItem& row, const Consumable& booster);
    void DisposeItems();

    // Undoes the current rows' reward-availability subscriptions.
    std::vector<std::function<void()>> _disposeItems;
};

}  // namespace game
