/*
 * Puts a doubling on the coin multiplier of the runner's collider and takes it off again at the
 * end. The id returned by adding it is kept in _modifier, so the end removes just this doubling.
 */
#include "game/runner/consumables/Coins2Multiplier.h"

#include "engine/types/TypeRegistry.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"

namespace game {

engine::Task<void> Coins2Multiplier::Started(CharacterInputController* controller) {
    const bool started = co_await CommonStart(controller);
    if (!started) {
        co_return;
    }
    CharacterCollider* collider = controller->characterCollider.Get();
    if (collider == nullptr) {
        co_return;
    }
    _modifier = collider->CoinsMultiplierModifier.Add(&Coins2Multiplier::MultiplyModify);
    collider->MultiplierBonusStarted();
}

void Coins2Multiplier::Ended(CharacterInputController& controller) {
    Consumable::Ended(controller);
    CharacterCollider* collider = controller.characterCollider.Get();
    // Zero means the doubling was never applied, for instance because the start failed, so no
    // bonus end is announced without its start.
    if (collider == nullptr || _modifier == 0) {
        return;
    }
    collider->CoinsMultiplierModifier.Remove(_modifier);
    _modifier = 0;
    collider->MultiplierBonusEnded();
}

void Coins2Multiplier::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<Coins2Multiplier>("Coins2Multiplier").Inherits<Consumable>();
}

}  // namespace game
