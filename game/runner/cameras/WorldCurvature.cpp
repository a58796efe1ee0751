/*
 * Computes a two-axis curvature from the clock each frame and hands it to the shaders as one
 * global vector. CurvatureAt depends only on the time passed in and the registered fields, so
 * equal times give equal results.
 */
#include "game/runner/cameras/WorldCurvature.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/types/TypeRegistry.h"

namespace game {

int WorldCurvature::CurveShaderPropertyId() {
    static const int id = engine::Shader::PropertyToID("_WorldCurvature");
    return id;
}

engine::Vector2 WorldCurvature::CurvatureAt(double time) const {
    const float t = static_cast<float>(time);
    // Scene data holds handy numbers that are scaled down here: a bias of 20 becomes 0.02.
    engine::Vector2 v = _bias * AmplitudeScale;
    for (const Wave& wave : _movements) {
        // Waves add up, and each axis has its own. Frequency is in radians per second; at 0 the
        // axis keeps the constant offset given by its phase.
        v.x += wave.Amplitude.x * AmplitudeScale * std::sin(t * wave.Frequency.x + wave.Phase.x);
        v.y += wave.Amplitude.y * AmplitudeScale * std::sin(t * wave.Frequency.y + wave.Phase.y);
    }
    return v;
}

void WorldCurvature::Update() {
    engine::Vector2 v = CurvatureAt(engine::Time::TimeSinceStart());
    engine::Shader::SetGlobalVector(CurveShaderPropertyId(), {v.x, v.y, 0.0f, 0.0f});
}

void WorldCurvature::OnDisable() {
    // The global would keep its last value, so the world is flattened when the component goes off.
    engine::Shader::SetGlobalVector(CurveShaderPropertyId(), engine::Vector4::Zero());
}

void WorldCurvature::RegisterType() {
    using engine::TypeBuilder;
    // Wave gets a registration of its own because _movements holds a list of them.
    TypeBuilder<WorldCurvature::Wave>("WorldCurvature.Wave")
        .Field("Amplitude", &WorldCurvature::Wave::Amplitude)
        .Field("Frequency", &WorldCurvature::Wave::Frequency)
        .Field("Phase", &WorldCurvature::Wave::Phase);
    TypeBuilder<WorldCurvature>("WorldCurvature")
        .Field("_bias", &WorldCurvature::_bias)
        .Field("_movements", &WorldCurvature::_movements);
}

}  // namespace game
