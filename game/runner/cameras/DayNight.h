#pragma once
// DayNight: the day-night cycle of a run, as global shader values and the fog colour. It
// loops over the transition curve's length while a run is on top of the state stack and
// stands at time 0 elsewhere.

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/scene/Component.h"

namespace game {

class DayNight : public engine::Component {
public:
    static int AmbientColorShaderProperty();
    static int TransitionShaderProperty();

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Update() override;
    void OnDisable() override;

private:
    static bool RunOnTop();

    engine::AnimationCurve _transition;
    engine::Gradient _ambientColor;
    engine::Gradient _fogColor;
};

}  // namespace game
