#pragma once
// ShopCharacterList: the shop's character tab. One row per character of the catalogue (the
// starting one left out); the selected row's character stands in the 3D preview with its
// name, description, ability and the price on the buy button.
//
// Each selection numbers its preview: a preview whose load completes after a newer selection
// is released unseen, so a late load never shows the wrong character. A character the loaded
// catalogue does not hold is reported once and not looked for again.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/AddressableHandle.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"
#include "game/ui/shop/ShopItemListItem.h"
#include "game/ui/shop/ShopList.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {

class Character;

class ShopCharacterList : public ShopList {
public:
    static constexpr const char* CUSTOM_TRIGGER = "BuyCharacter";
    static constexpr const char* k_StartingCharacter = "AdminDefaultArmorName";

    // Asks the review module, with the custom trigger kind and this trigger name; set by the
    // meta screens' start-up.
    static inline std::function<void(const std::string& triggerName)> s_TryAskingForReview;

    void Populate() override;
    void Buy();
    void SelectItem(ShopItemListItem* row, Character* character);
    void SelectForPurchase(Character* character);
    void SetBuyButtonAsOwned();
    static bool CanAfford(const Character& character);
    void RefreshButton(const engine::Ref<ShopItemListItem>& row, const std::string& characterName);
    void PopulateCharacters(const std::string& characterName);

    Character* SelectedCharacter() const;
    ShopItemListItem* SelectedListItem() const { return _selectedListItem.Get(); }
    engine::SceneObject* PreviewCharacter() const { return m_Character.Instance().Get(); }

    // Raised with the character's premium price when the premium balance is short.
    engine::Event<int> OnTryToBuyWithInsufficientFunds;

    // Scene data.
    engine::Ref<TweenButton> _buyButton;
    engine::Ref<engine::Text> _buyPriceLabel;
    LocalizationKey _ownedCharacterButtonKey;
    engine::Ref<engine::Image> _buyCurrencyIcon;
    engine::Ref<engine::Text> _nameLabel;
    engine::Ref<engine::Text> _descriptionLabel;
    engine::Ref<engine::Image> _powerUpIcon;
    std::shared_ptr<engine::Sprite> _premiumCurrencyIcon;
    std::shared_ptr<engine::Sprite> _coinCurrencyIcon;
    std::shared_ptr<engine::Sprite> _noPowerUpIcon;
    engine::Ref<engine::Transform> charPosition;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetUpRow(engine::SceneObject& instance, const std::string& characterName);
    static engine::Task<void> PreviewRoutine(engine::Ref<ShopCharacterList> list, std::string characterName,
                                             std::uint64_t token);
    void ShowPreview(engine::AddressableHandle load);
    static engine::Task<void> SettleAtEndOfFrame(engine::Ref<engine::SceneObject> preview);

    engine::AddressableHandle m_Character;
    std::string _selectedCharacter;
    engine::Ref<ShopItemListItem> _selectedListItem;
    int _uiLayer = 5;
    std::uint64_t m_PreviewToken = 0;
    std::set<std::string> m_ReportedMissing;
    engine::EventId m_BuySubscription = 0;
};

}  // namespace game
