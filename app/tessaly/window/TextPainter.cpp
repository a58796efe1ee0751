/*
 * Draws UI text through two caches: open fonts by pixel size, and white label textures by text,
 * size, wrap width and line alignment. Draw finds or renders a label, marks it drawn, then tints,
 * scales and places it. EndFrame has to come after the frame's last Draw, since it discards the
 * labels that were not marked.
 */
#include "app/tessaly/window/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace tessaly::window {

// The cache is searched before the failure flag, so sizes already open keep working after another
// size has failed.
TTF_Font* TextPainter::Font(int size) {
    auto found = _fonts.find(size);
    if (found != _fonts.end()) {
        return found->second.get();
    }
    if (_fontFailed) {
        return nullptr;
    }
    if (!_fontPath) {
        _fontPath = engine::Settings::GetString("window.font", kDefaultFont);
    }
    FontHandle font(TTF_OpenFont(_fontPath->c_str(), size));
    if (!font) {
        // Once: every label of every size would fail the same way.
        _fontFailed = true;
        engine::Log::Error("cannot open the font " + *_fontPath + " (" + TTF_GetError() +
                               "); text is not drawn. The setting \"window.font\" names it.",
                           "Window");
        return nullptr;
    }
    return (_fonts[size] = std::move(font)).get();
}

// The pointer returned stays valid while other labels are added, since a std::map does not move
// its entries. A failed text is not stored, so the next Draw tries it again.
TextPainter::Label* TextPainter::Render(const LabelKey& key) {
    const auto& [text, size, wrap, lineAlign] = key;
    TTF_Font* font = Font(size);
    if (font == nullptr) {
        return nullptr;
    }
    // Alignment is a state of the font, which all labels of this size share, so it is set before
    // each render.
    TTF_SetFontWrappedAlign(font, lineAlign);
    SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(wrap)));
    if (!surface) {
        engine::Log::Warning("cannot render the text \"" + text + "\" (" + TTF_GetError() + ")", "Window");
        return nullptr;
    }
    Label label;
    label.texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!label.texture) {
        engine::Log::Warning(std::string("cannot make a texture of a text (") + SDL_GetError() + ")", "Window");
        return nullptr;
    }
    SDL_SetTextureBlendMode(label.texture.get(), SDL_BLENDMODE_BLEND);
    label.width = surface->w;
    label.height = surface->h;
    return &(_labels[key] = std::move(label));
}

void TextPainter::Draw(const std::string& text, int size, const SDL_FRect& box, engine::Color color,
                       engine::TextAnchor alignment, float scale) {
    if (text.empty() || size <= 0 || color.a <= 0.0f || scale <= 0.0f) {
        return;
    }
    // Column and row of the anchor: 0 left or upper, 1 centre or middle, 2 right or lower.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    constexpr int kLineAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // Laid out at its own size in the unscaled box, then drawn scaled: a growing label keeps
    // its lines instead of wrapping anew at every size.
    LabelKey key{text, size, std::max(1, static_cast<int>(std::lround(box.w / scale))), kLineAlign[column]};
    auto found = _labels.find(key);
    Label* label = found != _labels.end() ? &found->second : Render(key);
    if (label == nullptr) {
        return;
    }
    label->drawn = true;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    SDL_SetTextureColorMod(label->texture.get(), byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaMod(label->texture.get(), byte(color.a));
    const float width = static_cast<float>(label->width) * scale;
    const float height = static_cast<float>(label->height) * scale;
    // The free space is multiplied by 0, 0.5 or 1: a text 40 wide in a box of 160 starts at 0, 60
    // or 120.
    SDL_FRect target{box.x + (box.w - width) * 0.5f * static_cast<float>(column),
                     box.y + (box.h - height) * 0.5f * static_cast<float>(row), width, height};
    SDL_RenderCopyF(_renderer, label->texture.get(), nullptr, &target);
}

void TextPainter::EndFrame() {
    // Labels are erased before the marks are cleared; the other way round, every label would go
    // and be rendered anew each frame.
    std::erase_if(_labels, [](const auto& entry) { return !entry.second.drawn; });
    for (auto& [key, label] : _labels) {
        label.drawn = false;
    }
}

}  // namespace tessaly::window
