#pragma once
// Text: a UI label. It holds what to show, in which size and colour; the window draws it.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where the text sits in its rectangle; its lines are aligned the same way across.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text() : Graphic(Color::Black()) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

    // Scene data.
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

template <class E>
struct EnumNames;

// Scene data names the anchor ("alignment": "MiddleCenter").
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> values{{
        {TextAnchor::UpperLeft, "UpperLeft"},
        {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},
        {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"},
        {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},
        {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"},
    }};
};

}  // namespace engine
