#pragma once
// WorldCurvature: bends the world in the shaders through the global vector "_WorldCurvature":
// a fixed bias plus slow waves over time, so the track sways left, right, up and down.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace game {

class WorldCurvature : public engine::Component {
public:
    struct Wave {
        engine::Vector2 Amplitude;
        engine::Vector2 Frequency;
        engine::Vector2 Phase;
    };

    static constexpr float AmplitudeScale = 0.001f;
    static int CurveShaderPropertyId();

    // The curvature at `time` seconds since the start.
    engine::Vector2 CurvatureAt(double time) const;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Vector2 _bias;
    std::vector<Wave> _movements;
};

}  // namespace game
