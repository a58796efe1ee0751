/*
 * Keeps the lighting and fog settings in one process-wide struct that the static accessors read
 * and write. It is built with its defaults on first use. Setters store what they are given,
 * without clamping or checking that the fog's start lies before its end.
 */
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// The initialisers here are the only place the defaults are written.
struct Values {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    float fogDensity = 0.01f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
};

Values& S() {
    static Values values;
    return values;
}

}  // namespace

bool RenderSettings::Fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::FogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color color) { S().fogColor = color; }
FogMode RenderSettings::GetFogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { S().fogMode = mode; }
float RenderSettings::FogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float distance) { S().fogStart = distance; }
float RenderSettings::FogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { S().fogEnd = distance; }
float RenderSettings::FogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float density) { S().fogDensity = density; }
Color RenderSettings::AmbientLight() { return S().ambientLight; }
void RenderSettings::SetAmbientLight(Color color) { S().ambientLight = color; }

// Assigning a fresh Values restores each member, so a setting added to the struct is reset without
// a change here.
void RenderSettings::Reset() { S() = Values{}; }

}  // namespace engine
