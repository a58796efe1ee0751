#include "game/ui/shop/ShopItemList.h"

#include <cstdio>

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/consumables/ConsumableDatabase.h"

namespace game {
namespace {

const Consumable* BoosterOf(ConsumableType type) {
    std::shared_ptr<engine::Template> source = ConsumableDatabase::GetConsumbale(type);
    return source != nullptr ? engine::Addressables::Prototype(source).GetComponent<Consumable>() : nullptr;
}

int OwnedCount(ConsumableType type) {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        return 0;
    }
    auto it = profile->consumables.find(type);
    return it != profile->consumables.end() ? it->second : 0;
}

bool Affords(const Consumable& booster) {
    PlayerData* profile = PlayerData::instance();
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
    ClearRows();
    for (ConsumableType type : ConsumablesTypes) {
        if (ConsumableDatabase::GetConsumbale(type) == nullptr) {
            continue;
        }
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
    RefreshButton(rowRef, type);
}

void ShopItemList::ShowAdButton(ShopItemListItem& row, const Consumable& booster) {
    TweenButton* ad = row.AdButton();
    if (ad == nullptr) {
        return;
    }
    ad->GetSceneObject().SetActive(!booster.RewardedAd().empty());
    // No rewarded ad can be shown yet: the button keeps its disabled look until the ads and
    // the reward availability are part of the game.
    ad->SetInteractable(false);
}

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
    if (booster != nullptr && profile != nullptr && Affords(*booster)) {
        profile->wallet.SetCoins(profile->wallet.Coins() - booster->Price());
        profile->wallet.SetPremia(profile->wallet.Premia() - booster->PremiumCost());
        // Add saves the profile, the wallet with it.
        profile->Add(type);
    }
    Refresh();
}

void ShopItemList::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<ShopItemList>("ShopItemList").Inherits<ShopList>();
}

}  // namespace game
