/*
 * Gives the tabs access to the pieces of one row. Template data fills the Refs, and each pointer
 * getter resolves its Ref at the moment of the call. Code that runs later, such as ShopItemList's
 * refresh callbacks, therefore keeps a Ref to the row and asks again instead of storing the
 * pointers.
 */
#pragma once
// ShopItemListItem: one row of the character and booster tabs, a template of the shop scene.
// Each reference is optional; the tabs fill the ones a row has.

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"

namespace game {

class ShopItemListItem : public engine::Component {
public:
    // Null when the template leaves the reference unset, so callers test the result before using
    // it; the same holds for the other pointer getters.
    engine::Image* Icon() const { return _icon.Get(); }
    engine::Text* NameText() const { return _nameText.Get(); }
    engine::Text* CountText() const { return _countText.Get(); }
    engine::Text* Description() const { return _description.Get(); }
    TweenButton* AdButton() const { return _adButton.Get(); }
    engine::Text* PriceText() const { return _priceText.Get(); }
    engine::Text* PremiumText() const { return _premiumText.Get(); }
    TweenButton* BuyButton() const { return _buyButton.Get(); }
    // Returns the row's own shared pointer by reference; copy it to keep the sprite beyond the
    // row's life.
    const std::shared_ptr<engine::Sprite>& BuyButtonSprite() const { return _buyButtonSprite; }
    const std::shared_ptr<engine::Sprite>& DisabledButtonSprite() const { return _disabledButtonSprite; }
    engine::Image* OwnedIcon() const { return _ownedIcon.Get(); }
    engine::SceneObject* SelectionFrame() const { return _selectionFrame.Get(); }
    engine::SceneObject* CoinPriceIcon() const { return _coinPriceIcon.Get(); }
    engine::SceneObject* PremiumPriceIcon() const { return _premiumPriceIcon.Get(); }

    // Template data.
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Text> _description;
    engine::Ref<TweenButton> _adButton;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _premiumText;
    engine::Ref<TweenButton> _buyButton;
    std::shared_ptr<engine::Sprite> _buyButtonSprite;
    std::shared_ptr<engine::Sprite> _disabledButtonSprite;
    engine::Ref<engine::Image> _ownedIcon;
    engine::Ref<engine::SceneObject> _selectionFrame;
    // ShopItemList shows this icon for a premium cost of zero and the premium one for a cost above
    // zero.
    engine::Ref<engine::SceneObject> _coinPriceIcon;
    engine::Ref<engine::SceneObject> _premiumPriceIcon;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
