#pragma once
// Longer, higher jumps that no obstacle can end the run on.

#include "game/runner/consumables/Consumable.h"

namespace game {

class SuperJump : public Consumable {
public:
    ConsumableType Type() const override { return ConsumableType::SUPER_JUMP; }
    engine::Task<void> Started(CharacterInputController* controller) override;
    void Ended(CharacterInputController& controller) override;

    float _jumpLength = 10.0f;
    float _jumpHeight = 2.4f;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    float _originalJumpLength = 0.0f;
    float _originalJumpHeight = 0.0f;
    bool _applied = false;
};

}  // namespace game
