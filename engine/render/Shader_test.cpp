/*
 * Takes three property ids through one round of unset, set, read and reset, checking that ids are
 * stable and distinct and that reset clears values but not ids.
 */
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using testsupport::EngineTest;

TEST_F(EngineTest, GlobalValuesByPropertyId) {
    int curvature = Shader::PropertyToID("_WorldCurvature");
    int blinking = Shader::PropertyToID("_BlinkingValue");
    int ambient = Shader::PropertyToID("_AmbientColor");
    EXPECT_EQ(Shader::PropertyToID("_WorldCurvature"), curvature);
    EXPECT_NE(curvature, blinking);
    EXPECT_NE(blinking, ambient);

    // Read before any write, so this is the default for an unset id.
    EXPECT_EQ(Shader::GetGlobalFloat(blinking), 0.0f);
    Shader::SetGlobalFloat(blinking, 1.0f);
    Shader::SetGlobalVector(curvature, {0.002f, -0.001f, 0, 0});
    Shader::SetGlobalColor(ambient, {0.5f, 0.25f, 1.0f, 1.0f});

    EXPECT_EQ(Shader::GetGlobalFloat(blinking), 1.0f);
    EXPECT_EQ(Shader::GetGlobalVector(curvature), Vector4(0.002f, -0.001f, 0, 0));
    EXPECT_EQ(Shader::GetGlobalColor(ambient), Color(0.5f, 0.25f, 1.0f, 1.0f));
    // A colour is a vector to the shaders.
    EXPECT_EQ(Shader::GetGlobalVector(ambient), Vector4(0.5f, 0.25f, 1.0f, 1.0f));
    // The curvature id was set only as a vector. Floats live in their own map, so the float under
    // the same id is still unset.
    EXPECT_EQ(Shader::GetGlobalFloat(curvature), 0.0f);

    Shader::ResetGlobals();
    EXPECT_EQ(Shader::GetGlobalFloat(blinking), 0.0f);
    // An id computed before the reset must still address the same property.
    EXPECT_EQ(Shader::PropertyToID("_BlinkingValue"), blinking);
}

}  // namespace
}  // namespace engine
