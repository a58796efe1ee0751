/*
 * Fills the booster tab and hands out boosters. Populate starts one row load for each kind the
 * database holds; SetUpRow fills an arrived row once and registers a refresh, so afterwards
 * Refresh rewrites just the owned count and the buy button. Boosters come by two paths, Buy at
 * once from the wallet and WatchAdFor after an awaited ad and claim, and both end in
 * PlayerData::Add and Refresh. The reward handlers live in the RewardManager, not in the rows, so
 * their undo actions gather in _disposeItems and run before a new population and on destruction.
 */
#include "game/ui/shop/ShopItemList.h"

#include <cstdio>

#include "ads/system/OQAdSystem.h"
#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/consumables/ConsumableDatabase.h"
#include "game/ui/rewards/RewardManager.h"
#include "game/ui/rewards/RewardedAdClaim.h"

namespace game {
namespace {

// Reads the component off the template's prototype, so no row or booster has to be instantiated to
// know its prices. Null when the kind has no template.
const Consumable* BoosterOf(ConsumableType type) {
    std::shared_ptr<engine::Template> source = ConsumableDatabase::GetConsumbale(type);
    return source != nullptr ? engine::Addressables::Prototype(source).GetComponent<Consumable>() : nullptr;
}

int OwnedCount(ConsumableType type) {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        return 0;
    }
    // Uses find, since operator[] would add a zero entry to the profile's map just by asking.
    auto it = profile->consumables.find(type);
    return it != profile->consumables.end() ? it->second : 0;
}

// Without an ad system no ad can be shown: the button keeps its disabled look.
bool AdsCanShow() { return ads::OQAdSystem::Service() != nullptr; }

// To have an ad ready; without an ad system there is nothing to ask.
void LoadAdFor(const std::shared_ptr<ads::AdLocationConfig>& ad) {
    if (AdsCanShow() && ad != nullptr) {
        ads::OQAdSystem::LoadAd(ad);
    }
}

bool Affords(const Consumable& booster) {
    PlayerData* profile = PlayerData::instance();
    // Both prices must be covered: 800 coins and 5 premia cover a booster of 750 and 5, while 50
    // and 0 do not.
    return profile != nullptr && profile->wallet.Coins() >= booster.Price() &&
           profile->wallet.Premia() >= booster.PremiumCost();
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

std::string ShopItemList::CountText(int count) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "x%02d", count);
    return text;
}

void ShopItemList::Populate() {
    LoadAdFor(_adForConsumable);
    // Comes before the new rows subscribe; otherwise each reopening would leave one more set of
    // handlers behind.
    DisposeItems();
    ClearRows();
    // The array also lists NONE and MAX_COUNT; a kind without a template gets no row.
    for (ConsumableType type : ConsumablesTypes) {
        if (ConsumableDatabase::GetConsumbale(type) == nullptr) {
            continue;
        }
        // The plain this is enough here, because AwaitRow runs the callback only while the list
        // exists and the population is current.
        LoadRow([this, type](engine::SceneObject* row, const std::string& error) {
            if (row == nullptr) {
                engine::Log::Warning("Unable to load item shop list " + prefabItem + ": " + error, "ShopItemList");
                return;
            }
            SetUpRow(*row, type);
        });
    }
}

void ShopItemList::SetUpRow(engine::SceneObject& instance, ConsumableType type) {
    const Consumable* booster = BoosterOf(type);
    if (booster != nullptr) {
        // Named after its power-up, so a row can be found the way a player sees it.
        instance.SetName(booster->GetSceneObject().Name());
    }
    // Placed before the checks below, so a row that cannot be filled still takes its place and
    // counts in RowCount.
    PlaceRow(instance);
    auto* row = instance.GetComponent<ShopItemListItem>();
    if (booster == nullptr || row == nullptr) {
        return;
    }
    if (row->NameText() != nullptr) {
        row->NameText()->SetText(booster->Name());
    }
    if (row->Description() != nullptr) {
        row->Description()->SetText(booster->Description());
    }
    // The label holds one number, and a premium price goes first: 750 coins and 5 premia show as 5
    // with the premium icon.
    const bool premium = booster->PremiumCost() > 0;
    if (row->PriceText() != nullptr) {
        row->PriceText()->SetText(std::to_string(premium ? booster->PremiumCost() : booster->Price()));
    }
    SetShown(row->PremiumPriceIcon(), premium);
    SetShown(row->CoinPriceIcon(), booster->PremiumCost() == 0);
    ShowAdButton(*row, *booster);
    if (row->Icon() != nullptr) {
        row->Icon()->SetSprite(booster->icon);
    }
    if (row->CountText() != nullptr) {
        row->CountText()->GetSceneObject().SetActive(true);
    }
    if (TweenButton* buy = row->BuyButton()) {
        buy->OnClick().Add([this, type] { Buy(type); });
    }
    engine::Ref<ShopItemListItem> rowRef(row);
    AddRefresh([this, rowRef, type] { RefreshButton(rowRef, type); });
    // Gives the row its first count and button state; the registered callback runs only at the
    // next Refresh.
    RefreshButton(rowRef, type);
}

void ShopItemList::ShowAdButton(ShopItemListItem& row, const Consumable& booster) {
    TweenButton* ad = row.AdButton();
    if (ad == nullptr) {
        return;
    }
    const std::string rewardKey = booster.RewardedAd();
    ad->GetSceneObject().SetActive(!rewardKey.empty());
    if (rewardKey.empty()) {
        return;
    }
    RewardManager& rewards = RewardManager::Instance();
    // Sets the starting state; the handler below follows the changes after it.
    ad->SetInteractable(AdsCanShow() && rewards[rewardKey]);
    engine::Ref<TweenButton> button(ad);
    RewardManager::HandlerId id =
        rewards.AddAvailabilityChanged([button, rewardKey](const std::string& key, bool available) {
            // The handler hears of other rewards too, so it filters by its own key, and the row
            // may be gone by then.
            if (key == rewardKey && button) {
                button->SetInteractable(AdsCanShow() && available);
            }
        });
    _disposeItems.push_back([id] { RewardManager::Instance().RemoveAvailabilityChanged(id); });
    // The ad can outlast the tab, so the coroutine gets Refs it can test instead of this.
    engine::Ref<ShopItemList> self(this);
    engine::Ref<ShopItemListItem> rowRef(&row);
    const ConsumableType type = booster.Type();
    ad->OnClick().Add([self, rowRef, type] { WatchAdFor(self, rowRef, type).Forget(); });
}

engine::Task<void> ShopItemList::WatchAdFor(engine::Ref<ShopItemList> list, engine::Ref<ShopItemListItem> row,
                                            ConsumableType type) {
    const Consumable* booster = BoosterOf(type);
    if (!list || booster == nullptr) {
        co_return;
    }
    if (row && row->AdButton() != nullptr) {
        // Switched off before the wait, so a second tap cannot start a second ad.
        row->AdButton()->SetInteractable(false);
    }
    // Own copy, still usable for the next load when the list is gone after the wait.
    std::shared_ptr<ads::AdLocationConfig> ad = list->_adForConsumable;
    engine::Task<RewardedAdOutcome> shown = ShowRewardedAdAndClaim(ad, booster->RewardedAd(), "ShopItemList");
    RewardedAdOutcome outcome = co_await shown;
    if (outcome == RewardedAdOutcome::NotEarned) {
        if (row && row->AdButton() != nullptr) {
            row->AdButton()->SetInteractable(true);
        }
        co_return;
    }
    // Watched, but not claimed: nothing is granted and the button stays off.
    if (outcome != RewardedAdOutcome::Claimed) {
        co_return;
    }
    if (PlayerData* profile = PlayerData::instance()) {
        // Add saves the profile.
        profile->Add(type);
    }
    if (list) {
        list->Refresh();
    }
    LoadAdFor(ad);
}

void ShopItemList::DisposeItems() {
    // Moved out first, so an action that touches _disposeItems does not disturb the loop.
    std::vector<std::function<void()>> undo = std::move(_disposeItems);
    _disposeItems.clear();
    for (const std::function<void()>& action : undo) {
        action();
    }
}

void ShopItemList::OnDestroy() { DisposeItems(); }

void ShopItemList::RefreshButton(const engine::Ref<ShopItemListItem>& row, ConsumableType type) {
    const Consumable* booster = BoosterOf(type);
    if (!row || booster == nullptr) {
        return;
    }
    if (row->CountText() != nullptr) {
        row->CountText()->SetText(CountText(OwnedCount(type)));
    }
    if (row->BuyButton() != nullptr) {
        row->BuyButton()->SetInteractable(Affords(*booster));
    }
}

void ShopItemList::Buy(ConsumableType type) {
    const Consumable* booster = BoosterOf(type);
    PlayerData* profile = PlayerData::instance();
    // Checked again at the tap, as the wallet may have changed since the button was last
    // refreshed.
    if (booster != nullptr && profile != nullptr && Affords(*booster)) {
        profile->wallet.SetCoins(profile->wallet.Coins() - booster->Price());
        profile->wallet.SetPremia(profile->wallet.Premia() - booster->PremiumCost());
        // Add saves the profile, the wallet with it.
        profile->Add(type);
    }
    // Runs also when nothing was bought, and for all rows, since one purchase can put the others
    // out of reach.
    Refresh();
}

void ShopItemList::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<ShopItemList>("ShopItemList")
        .Inherits<ShopList>()
        .Field("_adForConsumable", &ShopItemList::_adForConsumable);
}

}  // namespace game
