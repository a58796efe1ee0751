/*
 * Shows one consumable kind with its count from the player's profile. Awake takes the icon from
 * the kind's prototype and forwards button taps as OnClick with that kind. A tap does not select
 * the cell by itself: whoever listens decides and calls Select or Unselect.
 */
#include "game/ui/shop/BoosterCell.h"

#include "engine/assets/Addressables.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/consumables/ConsumableDatabase.h"

namespace game {

void BoosterCell::Awake() {
    if (_type != ConsumableType::NONE && _consumableIcon) {
        // A kind without a template, or a template without a Consumable, leaves the image's sprite
        // as it is.
        if (std::shared_ptr<engine::Template> source = ConsumableDatabase::GetConsumbale(_type)) {
            if (const auto* booster = engine::Addressables::Prototype(source).GetComponent<Consumable>()) {
                _consumableIcon->SetSprite(booster->icon);
            }
        }
    }
    if (_button) {
        _clickSubscription = _button->OnClick().Add([this] { OnClick.Invoke(_type); });
    }
}

void BoosterCell::OnDestroy() {
    if (_button) {
        _button->OnClick().Remove(_clickSubscription);
    }
}

void BoosterCell::RefreshView() {
    PlayerData* profile = PlayerData::instance();
    int count = 0;
    bool held = false;
    if (profile != nullptr) {
        auto it = profile->consumables.find(_type);
        // The entry decides, not its number: an entry of 0 keeps the cell active with "x0", while
        // a missing entry or profile hides it.
        held = it != profile->consumables.end();
        count = held ? it->second : 0;
    }
    GetSceneObject().SetActive(held);
    if (_quantityReference) {
        _quantityReference->SetText("x" + std::to_string(count));
    }
}

void BoosterCell::Select() {
    if (_button) {
        _button->SetSelected(true);
    }
}

void BoosterCell::Unselect() {
    // Checked first, so unselecting twice does nothing the second time.
    if (_button && _button->Selected()) {
        _button->StateRemoved(TweenButton::State::Selected);
    }
}

void BoosterCell::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<BoosterCell>("BoosterCell")
        .Field("_button", &BoosterCell::_button)
        .Field("_type", &BoosterCell::_type)
        .Field("_quantityReference", &BoosterCell::_quantityReference)
        .Field("_consumableIcon", &BoosterCell::_consumableIcon);
}

}  // namespace game
