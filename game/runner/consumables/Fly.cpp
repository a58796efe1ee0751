/*
 * Raises the runner, sweeps up coins each tick and hands over to a short landing protection at the
 * end. While it flies, protection comes from a hold on the collider, and _holding makes sure that
 * only a hold really taken is released.
 */
#include "game/runner/consumables/Fly.h"

#include "engine/types/TypeRegistry.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"

namespace game {

engine::Task<void> Fly::Started(CharacterInputController* controller) {
    const bool started = co_await CommonStart(controller);
    if (!started) {
        co_return;
    }
    if (CharacterCollider* collider = controller->characterCollider.Get()) {
        collider->HoldPowerUpInvincibility();
        _holding = true;
    }
    controller->Fly(_heightOffset);
}

void Fly::Tick(CharacterInputController& controller) {
    Consumable::Tick(controller);
    // The sweep follows the base tick without asking whether time is up, so coins are still caught
    // in the last frame.
    CatchCoins(controller, k_HalfExtentsBox, k_LayerMask, returnColls, true);
}

void Fly::Ended(CharacterInputController& controller) {
    Consumable::Ended(controller);
    CharacterCollider* collider = controller.characterCollider.Get();
    if (collider != nullptr && _holding) {
        collider->ReleasePowerUpInvincibility();
    }
    _holding = false;
    if (controller.flying()) {
        controller.StopFlying();
    }
    // The timed protection is set in the same call that releases the hold, so no frame passes
    // between them in which the landing runner could be hit.
    if (collider != nullptr) {
        collider->SetInvincible(_landingInvincibleDuration);
    }
}

void Fly::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<Fly>("Fly")
        .Inherits<Consumable>()
        .Field("_heightOffset", &Fly::_heightOffset)
        .Field("_landingInvincibleDuration", &Fly::_landingInvincibleDuration);
}

}  // namespace game
