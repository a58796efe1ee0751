/*
 * Turns the running time into a position in the cycle each frame and publishes the transition,
 * ambient colour and fog colour found there. The curve is read in seconds, the two gradients by
 * the fraction of the cycle that has passed.
 */
#include "game/runner/cameras/DayNight.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/GameState.h"

namespace game {

int DayNight::AmbientColorShaderProperty() {
    // The id is looked up on the first call and kept for later ones.
    static const int id = engine::Shader::PropertyToID("_AmbientColor");
    return id;
}

int DayNight::TransitionShaderProperty() {
    static const int id = engine::Shader::PropertyToID("_TransitionDayNight");
    return id;
}

bool DayNight::RunOnTop() {
    GameManager* manager = GameManager::Instance();
    // The cast also accepts states derived from GameState, such as TutorialState.
    return manager != nullptr && dynamic_cast<GameState*>(manager->TopState()) != nullptr;
}

void DayNight::Update() {
    float t = 0.0f;
    float n = 0.0f;
    // The last key's time is the length of the cycle. An empty curve gives 0, and the test below
    // then avoids a division by zero.
    float length = _transition.Empty() ? 0.0f : _transition.Keys().back().time;
    if (RunOnTop() && length > 0.0f) {
        // With a length of 10 and 23 s on the clock, t is 3 and n is 0.3. The remainder is taken
        // in double before narrowing, so a long session does not cost precision.
        t = static_cast<float>(std::fmod(engine::Time::TimeSinceStart(), static_cast<double>(length)));
        n = t / length;
    }
    engine::Shader::SetGlobalFloat(TransitionShaderProperty(), _transition.Evaluate(t));
    engine::Shader::SetGlobalColor(AmbientColorShaderProperty(), _ambientColor.Evaluate(n));
    engine::RenderSettings::SetFogColor(_fogColor.Evaluate(n));
}

void DayNight::OnDisable() {
    // Global shader values outlast the component, so they are set back to neutral ones here.
    engine::Shader::SetGlobalFloat(TransitionShaderProperty(), 0.0f);
    engine::Shader::SetGlobalColor(AmbientColorShaderProperty(), engine::Color::White());
}

void DayNight::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<DayNight>("DayNight")
        .Field("_transition", &DayNight::_transition)
        .Field("_ambientColor", &DayNight::_ambientColor)
        .Field("_fogColor", &DayNight::_fogColor);
}

}  // namespace game
