/*
 * Holds one selected booster kind, or NONE, for a set of cells. A tap travels from a cell's
 * OnClick to UpdateSelection, which unselects the old cell, stores the new kind and selects its
 * cell. RefreshView drops a selection the profile no longer covers, then refreshes the cells.
 */
#include "game/ui/shop/BoosterSelector.h"

#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/LoadoutState.h"
#include "game/ui/shop/ShopUI.h"

namespace game {

void BoosterSelector::Awake() {
    for (const engine::Ref<BoosterCell>& cell : _boosterCells) {
        if (!cell) {
            continue;
        }
        cell->RefreshView();
        // The cell is stored beside its id, so OnDestroy can unsubscribe from the right one and
        // skip a cell that is already gone.
        _subscriptions.emplace_back(cell, cell->OnClick.Add([this](ConsumableType type) { UpdateSelection(type); }));
    }
    if (_seeMoreCell) {
        _seeMoreSubscription =
            _seeMoreCell->OnClick().Add([] { LoadoutState::GoToStore(ShopUI::TabsOrder::Boosters); });
    }
}

void BoosterSelector::OnDestroy() {
    for (auto& [cell, id] : _subscriptions) {
        if (cell) {
            cell->OnClick.Remove(id);
        }
    }
    _subscriptions.clear();
    if (_seeMoreCell) {
        _seeMoreCell->OnClick().Remove(_seeMoreSubscription);
    }
}

BoosterCell* BoosterSelector::CellOf(ConsumableType type) const {
    for (const engine::Ref<BoosterCell>& cell : _boosterCells) {
        if (cell && cell->Type() == type) {
            return cell.Get();
        }
    }
    return nullptr;
}

void BoosterSelector::UpdateSelection(ConsumableType type) {
    if (BoosterCell* previous = CellOf(_selectedConsumable)) {
        previous->Unselect();
    }
    // Tapping the selected kind again clears it: with A selected, A gives NONE and B gives B.
    // Passing NONE ends in NONE whatever was selected, which is how RefreshView clears.
    _selectedConsumable = type == _selectedConsumable ? ConsumableType::NONE : type;
    if (BoosterCell* chosen = CellOf(_selectedConsumable)) {
        chosen->Select();
    }
}

void BoosterSelector::RefreshView() {
    PlayerData* profile = PlayerData::instance();
    bool held = false;
    if (profile != nullptr) {
        auto it = profile->consumables.find(_selectedConsumable);
        // A count of 0 is not enough here, so a booster that is used up loses its selection.
        held = it != profile->consumables.end() && it->second != 0;
    }
    if (!held) {
        UpdateSelection(ConsumableType::NONE);
    }
    for (const engine::Ref<BoosterCell>& cell : _boosterCells) {
        if (cell) {
            cell->RefreshView();
        }
    }
}

void BoosterSelector::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<BoosterSelector>("BoosterSelector")
        .Field("_boosterCells", &BoosterSelector::_boosterCells)
        .Field("_seeMoreCell", &BoosterSelector::_seeMoreCell);
}

}  // namespace game
