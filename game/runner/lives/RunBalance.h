#pragma once
// RunBalance: the tuning of a run's lives, edited as data: how many a run starts with, how
// many it can hold, and how much track wins one back.

#include <cstdint>

#include "engine/assets/Asset.h"

namespace game {

class RunBalance : public engine::Asset {
public:
    std::int32_t MetersToRegenerate() const { return _metersToRegenerate; }
    std::int32_t MaxLives() const { return _maxLives; }
    std::int32_t StartingLife() const { return _startingLife; }

    std::int32_t _metersToRegenerate = 0;
    std::int32_t _maxLives = 0;
    std::int32_t _startingLife = 1;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
