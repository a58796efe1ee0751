#pragma once
// Doubles the coins each regular coin pays while it runs.

#include "engine/core/Event.h"
#include "game/runner/consumables/Consumable.h"

namespace game {

class Coins2Multiplier : public Consumable {
public:
    ConsumableType Type() const override { return ConsumableType::COIN_MULTIPLIER; }
    engine::Task<void> Started(CharacterInputController* controller) override;
    void Ended(CharacterInputController& controller) override;

    static int MultiplyModify(int multiplier) { return multiplier * 2; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    engine::EventId _modifier = 0;
};

}  // namespace game
