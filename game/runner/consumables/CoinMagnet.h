#pragma once
// Pulls the regular coins of a wide box around the runner towards it; premium coins stay put.

#include "engine/math/Vector3.h"
#include "game/runner/consumables/CoinQuery.h"
#include "game/runner/consumables/Consumable.h"

namespace game {

class CoinMagnet : public Consumable {
public:
    static constexpr engine::Vector3 k_HalfExtentsBox{20.0f, 20.0f, 1.0f};
    static constexpr int k_LayerMask = 256;

    ConsumableType Type() const override { return ConsumableType::COIN_MAG; }
    engine::Task<void> Started(CharacterInputController* controller) override;
    void Tick(CharacterInputController& controller) override;
    void Ended(CharacterInputController& controller) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    CoinQueryResults returnColls;
};

}  // namespace game
