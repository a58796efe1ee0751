#pragma once
// DayNightConfigToolSettings: what the day-night authoring tool keeps between sessions; the
// game reads nothing of it at run time.

#include "engine/assets/Asset.h"
#include "engine/math/Gradient.h"

namespace game {

class DayNightConfigToolSettings : public engine::Asset {
public:
    float _totalLength = 0.0f;
    engine::Gradient _ambientColor;
    engine::Gradient _fogColor;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
