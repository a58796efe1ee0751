/*
 * Loads a scene with two curvature components and a day-night component, then reads back the
 * global shader values and fog colour they publish. Both curvature objects write the same global
 * vector, so the test keeps just one of them active at a time. No game state is started, which is
 * why the day-night cycle is expected to stand still.
 */
#include "game/runner/cameras/WorldCurvature.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Time.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTestDriver.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/runner/cameras/DayNight.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class WorldEffectsTest : public testsupport::EngineTest {
protected:
    WorldEffectsTest() {
        // The scene's JSON names components by type, so the types have to be registered before it
        // loads.
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        // Waves starts inactive to leave the vector to Flat. Its amplitude of 1000 cancels the
        // 0.001 scale, which leaves a plain sine.
        engine::Assets::AddDocument("scenes/World", nlohmann::json::parse(R"({"type": "Scene", "objects": [
          {"name": "Flat", "components": [{"type": "WorldCurvature", "fields": {"_bias": [20, -40]}}]},
          {"name": "Waves", "active": false, "components": [{"type": "WorldCurvature", "fields": {"_bias": [0, 0],
            "_movements": [{"Amplitude": [1000, 0], "Frequency": [1, 0], "Phase": [0, 0]}]}}]},
          {"name": "Sky", "components": [{"type": "DayNight", "fields": {
            "_transition": {"keys": [[0, 0.25], [10, 1]]},
            "_ambientColor": {"keys": [[0, "#FF0000"], [1, "#0000FF"]]},
            "_fogColor": {"keys": [[0, "#00FF00"], [1, "#000000"]]}}}]}]})"));
        engine::SceneManager::LoadSceneNow("World");
    }

    static engine::Vector4 Curvature() {
        return engine::Shader::GetGlobalVector(engine::Shader::PropertyToID("_WorldCurvature"));
    }
};

TEST_F(WorldEffectsTest, CurvatureIsTheScaledBiasPlusItsWaves) {
    Step(20);
    engine::Vector4 flat = Curvature();
    // The biases 20 and -40 times 0.001; Flat has no waves, so the number of frames stepped does
    // not matter.
    EXPECT_FLOAT_EQ(flat.x, 0.02f);
    EXPECT_FLOAT_EQ(flat.y, -0.04f);

    engine::UiTestDriver::Find("Flat")->SetActive(false);
    // No frame is stepped in between: disabling the object resets the vector by itself.
    EXPECT_EQ(Curvature().x, 0.0f) << "disabled, the world is flat";
    engine::SceneObject* waves = nullptr;
    // Looks through the root objects of the last loaded scene, keeping the one called Waves.
    for (engine::SceneObject* root : engine::SceneManager::LoadedScenes().back()->RootObjects()) {
        waves = root->Name() == "Waves" ? root : waves;
    }
    waves->SetActive(true);
    Step();
    // Amplitude 1, frequency 1 and phase 0 reduce the wave to the sine of the time, compared with
    // a small tolerance for float rounding.
    EXPECT_NEAR(Curvature().x, std::sin(static_cast<float>(engine::Time::TimeSinceStart())), 1e-4);
}

TEST_F(WorldEffectsTest, OutsideARunTheDayStandsAtItsStart) {
    // Three seconds at 30 frames each would move a running 10 s cycle well away from its first
    // keys.
    Step(90);
    // These are the values at time 0: the curve's first key, red for the ambient colour and green
    // for the fog.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(DayNight::TransitionShaderProperty()), 0.25f);
    EXPECT_EQ(engine::Shader::GetGlobalColor(DayNight::AmbientColorShaderProperty()), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(engine::RenderSettings::FogColor(), engine::Color(0, 1, 0, 1));

    engine::UiTestDriver::Find("Sky")->SetActive(false);
    // Switching the object off puts neutral values in place, not those of the first keys.
    EXPECT_EQ(engine::Shader::GetGlobalFloat(DayNight::TransitionShaderProperty()), 0.0f);
    EXPECT_EQ(engine::Shader::GetGlobalColor(DayNight::AmbientColorShaderProperty()), engine::Color::White());
}

}  // namespace
}  // namespace game
