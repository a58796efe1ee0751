#pragma once
// Obstacles pass through the runner while it runs; the runner blinks.

#include "game/runner/consumables/Consumable.h"

namespace game {

class Invincibility : public Consumable {
public:
    ConsumableType Type() const override { return ConsumableType::INVINCIBILITY; }
    engine::Task<void> Started(CharacterInputController* controller) override;
    void Ended(CharacterInputController& controller) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    bool _holding = false;
};

}  // namespace game
