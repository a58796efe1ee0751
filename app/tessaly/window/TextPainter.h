#pragma once
// TextPainter: UI text drawn with SDL2_ttf in the font named by the setting "window.font"
// (a TrueType file; Debian's DejaVu Sans by default). Each label is rendered once in white,
// wrapped to its rectangle's width, and kept while it is drawn; its colour and opacity are
// applied when it is copied, so a fade does not render it again. Labels not drawn in a
// frame are let go at the frame's end. A font that cannot be opened is logged once and its
// labels are not drawn.

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include <SDL2/SDL.h>

#include "app/tessaly/window/SdlHandles.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace tessaly::window {

class TextPainter {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit TextPainter(SDL_Renderer* renderer) : _renderer(renderer) {}

    // `text` in `size` pixels placed in `box` (window pixels) as `alignment` says, wrapped to
    // its width. A `scale` other than 1 (the label's rectangle is scaled) lays the text out in
    // the unscaled box and draws it that much larger or smaller.
    void Draw(const std::string& text, int size, const SDL_FRect& box, engine::Color color,
              engine::TextAnchor alignment = engine::TextAnchor::UpperLeft, float scale = 1.0f);
    void EndFrame();

private:
    struct Label {
        TextureHandle texture;
        int width = 0;
        int height = 0;
        bool drawn = false;
    };
    using LabelKey = std::tuple<std::string, int, int, int>;  // text, size, wrap width, line alignment

    TTF_Font* Font(int size);
    Label* Render(const LabelKey& key);

    SDL_Renderer* _renderer;  // not owned: the window's
    std::optional<std::string> _fontPath;
    bool _fontFailed = false;
    std::map<int, FontHandle> _fonts;
    std::map<LabelKey, Label> _labels;
};

}  // namespace tessaly::window
