#pragma once
// ShopItemList: the shop's booster tab. One row per power-up kind the catalogue holds, with
// its owned count, its price and a buy button that is interactable exactly while the wallet
// covers the price (each refresh sets it again, so a row becomes buyable once coins arrive).
//
// Rewarded ads are not part of the game yet: a booster with an ad location shows its ad button
// not interactable; ShowAdButton is where the reward availability and WatchAdFor join.

#include <array>
#include <string>

#include "engine/scene/Ref.h"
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

    // "x" and the count with at least two digits: x00, x07, x123.
    static std::string CountText(int count);

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    void SetUpRow(engine::SceneObject& instance, ConsumableType type);
    static void ShowAdButton(ShopItemListItem& row, const Consumable& booster);
};

}  // namespace game
