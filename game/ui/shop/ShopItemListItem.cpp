/*
 * Makes the row's references known to the type registry by name, so that template data can fill
 * them.
 */
#include "game/ui/shop/ShopItemListItem.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void ShopItemListItem::RegisterType() {
    using engine::TypeBuilder;
    // The strings are what scene data refers to: a renamed member keeps its string, or the data
    // must change with it. A new member needs its own Field line here before a template can set
    // it.
    TypeBuilder<ShopItemListItem>("ShopItemListItem")
        .Field("_icon", &ShopItemListItem::_icon)
        .Field("_nameText", &ShopItemListItem::_nameText)
        .Field("_countText", &ShopItemListItem::_countText)
        .Field("_description", &ShopItemListItem::_description)
        .Field("_adButton", &ShopItemListItem::_adButton)
        .Field("_priceText", &ShopItemListItem::_priceText)
        .Field("_premiumText", &ShopItemListItem::_premiumText)
        .Field("_buyButton", &ShopItemListItem::_buyButton)
        .Field("_buyButtonSprite", &ShopItemListItem::_buyButtonSprite)
        .Field("_disabledButtonSprite", &ShopItemListItem::_disabledButtonSprite)
        .Field("_ownedIcon", &ShopItemListItem::_ownedIcon)
        .Field("_selectionFrame", &ShopItemListItem::_selectionFrame)
        .Field("_coinPriceIcon", &ShopItemListItem::_coinPriceIcon)
        .Field("_premiumPriceIcon", &ShopItemListItem::_premiumPriceIcon);
}

}  // namespace game
