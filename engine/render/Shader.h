#pragma once
// Global shader values: floats, colours and vectors that every material of the world reads,
// addressed by property id. An id is fixed for the life of the process, so callers compute
// it once (`static const int kId = Shader::PropertyToID("_X")`) and never per frame. A
// colour and a vector share a slot, as a colour is a vector to the shaders. Unset values
// read as zero.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Shader {
public:
    static int PropertyToID(std::string_view name);

    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(int id);
    static void SetGlobalColor(int id, Color value);
    static Color GetGlobalColor(int id);
    static void SetGlobalVector(int id, Vector4 value);
    static Vector4 GetGlobalVector(int id);

    // Forgets every global value; ids stay as they are (engine start and shutdown).
    static void ResetGlobals();
};

}  // namespace engine
