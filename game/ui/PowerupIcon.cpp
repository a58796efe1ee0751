/*
 * Copies the linked consumable's sprite to the icon once at start, then refills the bar each frame
 * from the consumable's running time.
 */
#include "game/ui/PowerupIcon.h"

#include <algorithm>

#include "engine/types/TypeRegistry.h"

namespace game {

float PowerupIcon::TimeLeftShare(float elapsed, float duration) {
    // Written as a negated test so that a NaN duration also returns here, before the division.
    if (!(duration > 0.0f)) {
        return 1.0f;
    }
    // With 2.5 elapsed of 10 the share is 0.75; at 12 elapsed the raw -0.2 is clamped to 0.
    return std::clamp(1.0f - elapsed / duration, 0.0f, 1.0f);
}

void PowerupIcon::Start() {
    if (icon && linkedConsumable) {
        icon->SetSprite(linkedConsumable->icon);
    }
}

void PowerupIcon::Update() {
    if (slider && linkedConsumable) {
        slider->SetFillAmount(TimeLeftShare(linkedConsumable->timeActive(), linkedConsumable->duration));
    }
}

void PowerupIcon::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<PowerupIcon>("PowerupIcon").Field("icon", &PowerupIcon::icon).Field("slider", &PowerupIcon::slider);
}

}  // namespace game
