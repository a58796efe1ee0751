#pragma once
// Text: a UI label. It holds what to show, in which size and colour; the window draws it.

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class Text : public Component {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    const Color& GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // Scene data.
    std::string _text;
    int _fontSize = 14;
    Color _color = Color::Black();
};

}  // namespace engine
