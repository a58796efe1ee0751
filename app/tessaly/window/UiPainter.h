#pragma once
// UiPainter: the UI tree over the world. Root canvases draw bottom first; within a canvas,
// objects draw in hierarchy order, so later ones cover earlier ones. Each graphic fills the
// bounds of its rectangle: an image with its sprite (the share of its fill amount, from the
// left) or, without a readable one, as a plain rectangle of its colour; a raw image with its
// texture or its colour; a text with its label. Every graphic is tinted by its colour and
// faded by the canvas groups above it.

#include <SDL2/SDL.h>

#include "app/tessaly/window/ImageTextures.h"
#include "app/tessaly/window/TextPainter.h"

namespace engine {
class Graphic;
class SceneObject;
}  // namespace engine

namespace tessaly::window {

class UiPainter {
public:
    explicit UiPainter(SDL_Renderer* renderer) : _renderer(renderer), _images(renderer), _text(renderer) {}

    // Every root canvas, on a window `height` pixels high (canvas pixels rise from the bottom).
    void Paint(float height);

private:
    void PaintObject(const engine::SceneObject& object, float height);
    void PaintGraphic(const engine::Graphic& graphic, const SDL_FRect& box);
    void PaintTexture(SDL_Texture* texture, const SDL_FRect& box, float share, SDL_Color tint);

    SDL_Renderer* _renderer;  // not owned: the window's
    ImageTextures _images;
    TextPainter _text;
};

}  // namespace tessaly::window
