#pragma once
// Coin: marks a collectible coin. Regular coins come from the run's shared pool and go back
// to it when picked up; premium coins are single instances.

#include <memory>

#include "engine/scene/Component.h"
#include "game/runner/track/Pooler.h"

namespace game {

class Coin : public engine::Component {
public:
    bool isPremium = false;

    // The regular coins of the current run, made anew by the track manager at each first attempt.
    static inline std::unique_ptr<Pooler> coinPool;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
