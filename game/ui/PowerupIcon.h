#pragma once
// PowerupIcon: the run HUD's icon of a running power-up. Its bar shows the share of the
// power-up's time still to run; a power-up without a duration shows full. The bar is a filled
// image rather than a slider: a slider moves its fill rectangle each frame, which costs the
// run's frames allocations.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/runner/consumables/Consumable.h"

namespace game {

class PowerupIcon : public engine::Component {
public:
    // 1 - elapsed / duration, kept within [0, 1]; 1 for a duration of 0 or less.
    static float TimeLeftShare(float elapsed, float duration);

    // Set by the run state when it places the icon.
    engine::Ref<Consumable> linkedConsumable;
    // Scene data.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> slider;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
