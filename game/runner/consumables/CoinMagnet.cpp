/*
 * Adds a coin pull and a raised arm to the common consumable life cycle. Started raises the arm,
 * each Tick gathers coins through CatchCoins, and Ended lowers the arm again.
 */
#include "game/runner/consumables/CoinMagnet.h"

#include "engine/animation/Animator.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterInputController.h"

namespace game {

namespace {

// The arm that holds the magnet up is its own animator layer.
void SetRightArmWeight(CharacterInputController& controller, float weight) {
    // A missing character, animator or layer costs only the pose; the pull does not depend on it.
    Character* character = controller.character.Get();
    engine::Animator* animator = character != nullptr ? character->animator.Get() : nullptr;
    if (animator == nullptr) {
        return;
    }
    const int layer = animator->GetLayerIndex("Right Arm");
    if (layer >= 0) {
        animator->SetLayerWeight(layer, weight);
    }
}

}  // namespace

engine::Task<void> CoinMagnet::Started(CharacterInputController* controller) {
    // The arm goes up only once the common start has finished and reported success.
    const bool started = co_await CommonStart(controller);
    if (!started) {
        co_return;
    }
    SetRightArmWeight(*controller, 1.0f);
}

void CoinMagnet::Tick(CharacterInputController& controller) {
    Consumable::Tick(controller);
    // The final false leaves premium coins out; the result buffer is a member, reused on each
    // tick.
    CatchCoins(controller, k_HalfExtentsBox, k_LayerMask, returnColls, false);
}

void CoinMagnet::Ended(CharacterInputController& controller) {
    Consumable::Ended(controller);
    SetRightArmWeight(controller, 0.0f);
}

void CoinMagnet::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<CoinMagnet>("CoinMagnet").Inherits<Consumable>();
}

}  // namespace game
