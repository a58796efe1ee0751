#pragma once
// Material: how a renderer's surface looks, as data for the window to draw: a main colour,
// an optional texture (by name; empty for none) and a few named float and colour values
// that the game's shaders read ("_OffsetRotation", ...). Unset named values read as zero.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"

namespace engine {

class Material {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    const std::string& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::string textureName) { _mainTexture = std::move(textureName); }

    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    Color _color = Color::White();
    std::string _mainTexture;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
};

}  // namespace engine
