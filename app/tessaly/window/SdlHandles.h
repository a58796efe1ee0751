/*
 * Gives SDL windows, renderers, textures, surfaces and fonts a unique_ptr alias each, so an object
 * is destroyed once, when its handle is reset or goes out of scope.
 */
#pragma once
// Owning handles for SDL's objects, freed through SDL's own functions.

#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>  // TTF_Font

namespace tessaly::window {

// The pointer's type picks the overload, so one stateless deleter serves all five aliases;
// unique_ptr calls it only for a non-null pointer.
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace tessaly::window
