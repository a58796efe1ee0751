#pragma once
// BoosterSelector: the menu's booster picker. At most one owned booster is chosen for the next
// run; tapping the chosen one again clears the choice. The choice lives in the menu only and
// is dropped when its booster runs out. The see-more cell opens the shop's booster tab.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/runner/consumables/ConsumableType.h"
#include "game/ui/TweenButton.h"
#include "game/ui/shop/BoosterCell.h"

namespace game {

class BoosterSelector : public engine::Component {
public:
    ConsumableType SelectedConsumable() const { return _selectedConsumable; }
    void RefreshView();
    void ResetSelection() { UpdateSelection(ConsumableType::NONE); }
    void UpdateSelection(ConsumableType type);

    // Scene data.
    std::vector<engine::Ref<BoosterCell>> _boosterCells;
    engine::Ref<TweenButton> _seeMoreCell;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    BoosterCell* CellOf(ConsumableType type) const;

    ConsumableType _selectedConsumable = ConsumableType::NONE;
    std::vector<std::pair<engine::Ref<BoosterCell>, engine::EventId>> _subscriptions;
    engine::EventId _seeMoreSubscription = 0;
};

}  // namespace game
