#pragma once
// Text: a UI label. It holds what to show, in which size and colour; the window draws it.

#include <string>

#include "engine/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() : Graphic(Color::Black()) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }

    // Scene data.
    std::string _text;
    int _fontSize = 14;
};

}  // namespace engine
