/*
 * Replaces the controller's jump length and height with this consumable's own values once the
 * common start succeeds, and puts the saved ones back when it ends. A flag set after the swap
 * links the two halves, so Ended restores numbers that were really saved.
 */
#include "game/runner/consumables/SuperJump.h"

#include "engine/types/TypeRegistry.h"
#include "game/runner/character/CharacterInputController.h"

namespace game {

engine::Task<void> SuperJump::Started(CharacterInputController* controller) {
    const bool started = co_await CommonStart(controller);
    if (!started) {
        co_return;
    }
    // Both values must be read before the overwrite below, or there would be nothing to restore.
    _originalJumpLength = controller->jumpLength;
    _originalJumpHeight = controller->jumpHeight;
    controller->jumpLength = _jumpLength;
    controller->jumpHeight = _jumpHeight;
    _applied = true;
}

void SuperJump::Ended(CharacterInputController& controller) {
    Consumable::Ended(controller);
    // A jump that never got its effect has nothing to give back.
    if (!_applied) {
        return;
    }
    controller.jumpLength = _originalJumpLength;
    controller.jumpHeight = _originalJumpHeight;
    _applied = false;
}

void SuperJump::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<SuperJump>("SuperJump")
        .Inherits<Consumable>()
        .Field("_jumpLength", &SuperJump::_jumpLength)
        .Field("_jumpHeight", &SuperJump::_jumpHeight);
}

}  // namespace game
