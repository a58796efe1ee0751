#include "game/runner/consumables/Invincibility.h"

#include "engine/types/TypeRegistry.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"

namespace game {

engine::Task<void> Invincibility::Started(CharacterInputController* controller) {
    const bool started = co_await CommonStart(controller);
    if (!started) {
        co_return;
    }
    CharacterCollider* collider = controller->characterCollider.Get();
    if (collider == nullptr) {
        co_return;
    }
    // The hold keeps the protection for as long as the power-up runs, also when a second one
    // of its kind stretches the duration past the blinking's own.
    collider->SetInvincible(duration);
    collider->HoldPowerUpInvincibility();
    _holding = true;
}

void Invincibility::Ended(CharacterInputController& controller) {
    Consumable::Ended(controller);
    CharacterCollider* collider = controller.characterCollider.Get();
    if (collider != nullptr && _holding) {
        collider->ReleasePowerUpInvincibility();
    }
    _holding = false;
}

void Invincibility::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<Invincibility>("Invincibility").Inherits<Consumable>();
}

}  // namespace game
