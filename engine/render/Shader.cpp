/*
 * Hands out integer ids for property names and stores global values under them, floats in one map
 * and vectors in another. Colours go through the vector map, so the last write of either kind
 * wins.
 */
#include "engine/render/Shader.h"

#include <map>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

using PropertyIds = std::map<std::string, int, std::less<>>;

// Function-local, so ids computed by other libraries' static initialisers find it built.
PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

struct Globals {
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Vector4> vectors;
};

Globals& G() {
    static Globals globals;
    return globals;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    // The transparent comparator lets a known name be found without building a string.
    PropertyIds& ids = Ids();
    if (auto it = ids.find(name); it != ids.end()) {
        return it->second;
    }
    // The id is the count of names so far: the first gets 0, the second 1. Names are never
    // removed, so no id is given twice.
    int id = static_cast<int>(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

void Shader::SetGlobalFloat(int id, float value) { G().floats[id] = value; }

float Shader::GetGlobalFloat(int id) {
    auto it = G().floats.find(id);
    return it != G().floats.end() ? it->second : 0.0f;
}

void Shader::SetGlobalColor(int id, Color value) { G().vectors[id] = Vector4(value.r, value.g, value.b, value.a); }

Color Shader::GetGlobalColor(int id) {
    Vector4 v = GetGlobalVector(id);
    return Color(v.x, v.y, v.z, v.w);
}

void Shader::SetGlobalVector(int id, Vector4 value) { G().vectors[id] = value; }

Vector4 Shader::GetGlobalVector(int id) {
    auto it = G().vectors.find(id);
    return it != G().vectors.end() ? it->second : Vector4::Zero();
}

// The name map is left alone because callers keep ids in statics that outlive a reset.
void Shader::ResetGlobals() {
    G().floats.clear();
    G().vectors.clear();
}

}  // namespace engine
