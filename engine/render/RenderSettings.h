#pragma once
// The world's lighting and fog, kept as data for the renderer: fog on or off, its colour,
// its fall-off (linear between a start and an end distance, or exponential by a density),
// and the ambient light colour.

#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool Fog();
    static void SetFog(bool on);
    static Color FogColor();
    static void SetFogColor(Color color);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static float FogStartDistance();
    static void SetFogStartDistance(float distance);
    static float FogEndDistance();
    static void SetFogEndDistance(float distance);
    static float FogDensity();
    static void SetFogDensity(float density);
    static Color AmbientLight();
    static void SetAmbientLight(Color color);

    // Back to the defaults (engine start and shutdown).
    static void Reset();
};

}  // namespace engine
