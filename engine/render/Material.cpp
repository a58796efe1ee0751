/*
 * Looks up a material's named values in two separate maps, so a float and a colour may share a
 * name. Reads use find, so asking for an unset name adds no entry.
 */
#include "engine/render/Material.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

// Covers the named values only, not the main colour or texture. A value set to zero still counts
// as present.
bool Material::HasProperty(std::string_view name) const {
    std::string key(name);
    return _floats.contains(key) || _colors.contains(key);
}

float Material::GetFloat(std::string_view name) const {
    auto it = _floats.find(std::string(name));
    return it != _floats.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }

Color Material::GetColor(std::string_view name) const {
    // The map compares std::string keys only, so the view is copied first.
    auto it = _colors.find(std::string(name));
    return it != _colors.end() ? it->second : Color::Clear();
}

void Material::SetColor(std::string_view name, Color value) { _colors[std::string(name)] = value; }

void Material::RegisterType() {
    TypeBuilder<Material>("Material")
        .Field("color", &Material::_color)
        .Field("mainTexture", &Material::_mainTexture)
        .Field("floats", &Material::_floats)
        .Field("colors", &Material::_colors);
}

}  // namespace engine
