#pragma once
// Lifts the runner above the track, out of reach of obstacles, and gathers every coin in a
// narrow box around it, premium ones included. On landing it keeps the runner protected a
// moment longer, blinking.

#include "engine/math/Vector3.h"
#include "game/runner/consumables/CoinQuery.h"
#include "game/runner/consumables/Consumable.h"

namespace game {

class Fly : public Consumable {
public:
    static constexpr engine::Vector3 k_HalfExtentsBox{2.0f, 20.0f, 1.0f};
    static constexpr int k_LayerMask = 256;

    ConsumableType Type() const override { return ConsumableType::FLY; }
    engine::Task<void> Started(CharacterInputController* controller) override;
    void Tick(CharacterInputController& controller) override;
    void Ended(CharacterInputController& controller) override;

    float _heightOffset = 5.0f;
    float _landingInvincibleDuration = 0.8f;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    CoinQueryResults returnColls;
    bool _holding = false;
};

}  // namespace game
