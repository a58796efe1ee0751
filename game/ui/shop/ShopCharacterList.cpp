/*
 * Fills the shop's character tab and sells the selected character. Populate loads a row for each
 * catalogue entry on offer, and the first row to arrive is selected. SelectItem moves the frame,
 * updates the details panel and buy button through SelectForPurchase, and starts an asynchronous
 * preview model. Buy acts on the selected name, charges the profile's wallet, saves and refreshes
 * the rows. A token that grows with each preview request keeps a slow load from replacing a newer
 * one.
 */
#include "game/ui/shop/ShopCharacterList.h"

#include <exception>

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/ProfileSaving.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterDatabase.h"
#include "game/runner/consumables/Consumable.h"
#include "game/ui/LayoutWidgets.h"

namespace game {
namespace {

constexpr const char* kTag = "ShopCharacterList";

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Without a profile nothing counts as owned, so rows and button then show prices instead of the
// owned state.
bool Owns(const std::string& characterName) {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        return false;
    }
    for (const std::string& owned : profile->characters) {
        if (owned == characterName) {
            return true;
        }
    }
    return false;
}

std::string Named(const std::string& text) {
    return LocalizationKey(text, text).Localize();
}

}  // namespace

void ShopCharacterList::Awake() {
    if (_buyButton) {
        m_BuySubscription = _buyButton->OnClick().Add([this] { Buy(); });
    }
}

void ShopCharacterList::OnDestroy() {
    if (_buyButton) {
        _buyButton->OnClick().Remove(m_BuySubscription);
    }
    // Makes the token of a preview still loading stale, so PreviewRoutine releases its model
    // instead of showing it.
    ++m_PreviewToken;
    if (m_Character.IsValid()) {
        engine::Addressables::Release(m_Character);
    }
    m_Character = {};
}

// Looks the character up by name on each call, so the result is null before the first selection
// and whenever the catalogue does not hold the name.
Character* ShopCharacterList::SelectedCharacter() const {
    return CharacterDatabase::GetCharacter(_selectedCharacter);
}

void ShopCharacterList::Populate() {
    _uiLayer = engine::LayerMask::NameToLayer("UI");
    ClearRows();
    // Forgotten together with the old rows; SetUpRow selects a row only while none is selected, so
    // the first new row takes over.
    _selectedListItem = {};
    const auto* table = CharacterDatabase::dictionary();
    if (table == nullptr) {
        return;
    }
    for (const auto& entry : *table) {
        // Copied because the row callback may run after this loop, when a reference into the table
        // entry could no longer be relied on.
        const std::string name = entry.first;
        // The starting character is not for sale, and an entry without a character has nothing to
        // show.
        if (!entry.second || name == k_StartingCharacter) {
            continue;
        }
        LoadRow([this, name](engine::SceneObject* row, const std::string& /*error*/) {
            if (row == nullptr) {
                engine::Log::Warning("Unable to load character shop list " + prefabItem + ".", kTag);
                return;
            }
            SetUpRow(*row, name);
        });
    }
}

void ShopCharacterList::SetUpRow(engine::SceneObject& instance, const std::string& characterName) {
    Character* character = CharacterDatabase::GetCharacter(characterName);
    auto* row = instance.GetComponent<ShopItemListItem>();
    // Named after its character, so a row can be found the way a player sees it.
    instance.SetName(characterName);
    PlaceRow(instance);
    if (character == nullptr || row == nullptr) {
        return;
    }
    if (row->Icon() != nullptr) {
        row->Icon()->SetSprite(character->icon);
    }
    if (row->NameText() != nullptr) {
        row->NameText()->SetText(Named(character->characterName));
    }
    if (row->PriceText() != nullptr) {
        row->PriceText()->SetText(std::to_string(character->cost));
    }
    // Premium prices are hidden through the label's parent, so whatever sits beside the number
    // disappears with it when the premium cost is 0.
    if (engine::Text* premium = row->PremiumText()) {
        engine::Transform* parent = premium->GetTransform().Parent();
        SetShown(parent != nullptr ? &parent->GetSceneObject() : nullptr, character->premiumCost > 0);
        premium->SetText(std::to_string(character->premiumCost));
    }
    engine::Ref<ShopItemListItem> rowRef(row);
    if (TweenButton* select = row->BuyButton()) {
        // Captures the name and looks the character up on the tap, so the handler keeps no pointer
        // into the catalogue.
        select->OnClick().Add([this, rowRef, characterName] {
            if (rowRef) {
                SelectItem(rowRef.Get(), CharacterDatabase::GetCharacter(characterName));
            }
        });
    }
    // Registered for later refreshes and also run at once, so a character already owned is marked
    // from the start and one bought later gets its mark.
    AddRefresh([this, rowRef, characterName] { RefreshButton(rowRef, characterName); });
    RefreshButton(rowRef, characterName);
    if (!_selectedListItem) {
        SelectItem(row, character);
    }
}

void ShopCharacterList::RefreshButton(const engine::Ref<ShopItemListItem>& row, const std::string& characterName) {
    if (!row || row->OwnedIcon() == nullptr) {
        return;
    }
    if (Owns(characterName)) {
        row->OwnedIcon()->GetSceneObject().SetActive(true);
    }
}

void ShopCharacterList::SelectItem(ShopItemListItem* row, Character* character) {
    if (character == nullptr) {
        return;
    }
    // The old frame goes off before the new one goes on; in the reverse order, tapping the
    // selected row again would leave it without a frame.
    if (_selectedListItem) {
        SetShown(_selectedListItem->SelectionFrame(), false);
    }
    SelectForPurchase(character);
    _selectedCharacter = character->characterName;
    _selectedListItem = row;
    if (row != nullptr) {
        SetShown(row->SelectionFrame(), true);
    }
}

// Looks at coins only. A character costing 0 coins and 50 premia keeps the button active for a
// player with 10 premia, so the tap reaches Buy, which reports the shortage.
bool ShopCharacterList::CanAfford(const Character& character) {
    PlayerData* profile = PlayerData::instance();
    return profile != nullptr && profile->wallet.Coins() >= character.cost;
}

void ShopCharacterList::SetBuyButtonAsOwned() {
    if (_buyPriceLabel) {
        _buyPriceLabel->SetText(_ownedCharacterButtonKey.Localize());
    }
    if (_buyCurrencyIcon) {
        _buyCurrencyIcon->GetSceneObject().SetActive(false);
    }
    if (_buyButton) {
        _buyButton->SetInteractable(false);
    }
}

void ShopCharacterList::SelectForPurchase(Character* character) {
    if (character == nullptr) {
        return;
    }
    if (Owns(character->characterName)) {
        SetBuyButtonAsOwned();
    } else {
        // A premium cost above 0 decides both the number and the currency icon: 50 premia shows
        // "50" with the premium icon, otherwise the coin cost is shown with the coin icon.
        const bool premium = character->premiumCost > 0;
        if (_buyPriceLabel) {
            _buyPriceLabel->SetText(std::to_string(premium ? character->premiumCost : character->cost));
        }
        if (_buyCurrencyIcon) {
            _buyCurrencyIcon->SetSprite(premium ? _premiumCurrencyIcon : _coinCurrencyIcon);
            _buyCurrencyIcon->GetSceneObject().SetActive(true);
        }
        if (_buyButton) {
            _buyButton->SetInteractable(CanAfford(*character));
        }
    }
    if (_nameLabel) {
        _nameLabel->SetText(Named(character->characterName));
    }
    if (_descriptionLabel) {
        _descriptionLabel->SetText(Named(character->Description));
    }
    if (_powerUpIcon) {
        // Stays null for a character without an effect and for an effect without a Consumable;
        // both get the placeholder icon.
        const Consumable* ability = nullptr;
        if (character->powerUpEffect) {
            ability = engine::Addressables::Prototype(character->powerUpEffect).GetComponent<Consumable>();
        }
        _powerUpIcon->SetSprite(ability != nullptr ? ability->icon : _noPowerUpIcon);
    }
    PopulateCharacters(character->characterName);
}

void ShopCharacterList::PopulateCharacters(const std::string& characterName) {
    // Raising the token here outdates earlier requests. If A was requested with token 4 and B with
    // 5, A's load finds 5 when it ends and releases its model, whichever finishes first.
    PreviewRoutine(engine::Ref<ShopCharacterList>(this), characterName, ++m_PreviewToken).Forget();
}

// Static, with its arguments taken by value, because the coroutine can outlive both the caller's
// string and the list; after each wait it tests the reference before using the list.
engine::Task<void> ShopCharacterList::PreviewRoutine(engine::Ref<ShopCharacterList> list, std::string characterName,
                                                     std::uint64_t token) {
    Character* character = CharacterDatabase::GetCharacter(characterName);
    while (character == nullptr) {
        // A missing name is final only once the catalogue has loaded; until then the routine waits
        // and looks again. The set of reported names limits the warning to one per name for this
        // list.
        if (CharacterDatabase::loaded()) {
            if (list && list->m_ReportedMissing.insert(characterName).second) {
                engine::Log::Warning("Unable to find character " + characterName + " in the catalogue.", kTag);
            }
            co_return;
        }
        co_await engine::Delay(1000);
        if (!list || list->m_PreviewToken != token) {
            co_return;
        }
        character = CharacterDatabase::GetCharacter(characterName);
    }
    engine::AddressableHandle load = engine::Addressables::InstantiateAsync(character->characterName);
    bool failed = false;
    try {
        co_await load.Completion();
    } catch (const std::exception&) {
        // Only noted here, so that the staleness test comes first: an outdated request that failed
        // ends without a warning.
        failed = true;
    }
    if (!list || list->m_PreviewToken != token) {
        if (!failed) {
            // Nobody else holds this handle, so an outdated model has to be released here or it
            // would stay in the scene.
            engine::Addressables::Release(load);
        }
        co_return;
    }
    if (failed || !load.Instance()) {
        engine::Log::Warning("Unable to load character " + characterName + ".", kTag);
        co_return;
    }
    list->ShowPreview(load);
}

void ShopCharacterList::ShowPreview(engine::AddressableHandle load) {
    engine::SceneObject& instance = *load.Instance().Get();
    Helpers::SetRendererLayerRecursive(instance, _uiLayer);
    instance.GetTransform().SetParent(charPosition.Get(), false);
    // The previous model is released only now, with the new one loaded, so the stand is not empty
    // during the load.
    if (m_Character.IsValid()) {
        engine::Addressables::Release(m_Character);
    }
    m_Character = load;
    // Out of sight for the frame it appears in, so its first pose is never seen.
    instance.GetTransform().SetLocalPosition({1000.0f, 0.0f, 0.0f});
    SettleAtEndOfFrame(engine::Ref<engine::SceneObject>(&instance)).Forget();
}

engine::Task<void> ShopCharacterList::SettleAtEndOfFrame(engine::Ref<engine::SceneObject> preview) {
    co_await engine::EndOfFrame();
    // Another preview may have replaced and released this one before the frame ended.
    if (preview) {
        preview->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    }
}

void ShopCharacterList::Buy() {
    Character* character = SelectedCharacter();
    PlayerData* profile = PlayerData::instance();
    // The ownership test also keeps a second tap from charging for the same character again.
    if (character == nullptr || profile == nullptr || Owns(character->characterName)) {
        return;
    }
    Money& wallet = profile->wallet;
    // Both costs must be covered before either is taken, so a purchase never leaves the wallet
    // half charged.
    if (wallet.Premia() >= character->premiumCost && wallet.Coins() >= character->cost) {
        wallet.SetCoins(wallet.Coins() - character->cost);
        wallet.SetPremia(wallet.Premia() - character->premiumCost);
        profile->AddCharacter(character->characterName);
        // Saved after the wallet and the character list have both changed, so the save cannot hold
        // the payment without the character.
        SaveProfileOrLog();
        Refresh();
        SetBuyButtonAsOwned();
        if (s_TryAskingForReview) {
            s_TryAskingForReview(CUSTOM_TRIGGER);
        }
        return;
    }
    // Raised for missing premia only, with the full price and not the shortfall: 10 premia against
    // a cost of 50 sends 50. Missing coins raise nothing, as CanAfford has already disabled the
    // button for them.
    if (wallet.Premia() < character->premiumCost) {
        OnTryToBuyWithInsufficientFunds.Invoke(character->premiumCost);
    }
}

// Scene data refers to these strings, so renaming one means changing the scenes as well.
void ShopCharacterList::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<ShopCharacterList>("ShopCharacterList")
        .Inherits<ShopList>()
        .Field("_buyButton", &ShopCharacterList::_buyButton)
        .Field("_buyPriceLabel", &ShopCharacterList::_buyPriceLabel)
        .Field("_ownedCharacterButtonKey", &ShopCharacterList::_ownedCharacterButtonKey)
        .Field("_buyCurrencyIcon", &ShopCharacterList::_buyCurrencyIcon)
        .Field("_nameLabel", &ShopCharacterList::_nameLabel)
        .Field("_descriptionLabel", &ShopCharacterList::_descriptionLabel)
        .Field("_powerUpIcon", &ShopCharacterList::_powerUpIcon)
        .Field("_premiumCurrencyIcon", &ShopCharacterList::_premiumCurrencyIcon)
        .Field("_coinCurrencyIcon", &ShopCharacterList::_coinCurrencyIcon)
        .Field("_noPowerUpIcon", &ShopCharacterList::_noPowerUpIcon)
        .Field("charPosition", &ShopCharacterList::charPosition);
}

}  // namespace game
