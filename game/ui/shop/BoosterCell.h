#pragma once
// BoosterCell: one booster kind in the menu's booster picker, shown only while the profile
// holds that kind, with its owned count; a tap reports the cell's kind.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/runner/consumables/ConsumableType.h"
#include "game/ui/TweenButton.h"

namespace game {

class BoosterCell : public engine::Component {
public:
    void Select();
    void Unselect();
    void RefreshView();
    ConsumableType Type() const { return _type; }
    bool IsSelected() const { return _button && _button->Selected(); }

    engine::Event<ConsumableType> OnClick;

    // Scene data.
    engine::Ref<TweenButton> _button;
    ConsumableType _type = ConsumableType::NONE;
    engine::Ref<engine::Text> _quantityReference;
    engine::Ref<engine::Image> _consumableIcon;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventId _clickSubscription = 0;
};

}  // namespace game
