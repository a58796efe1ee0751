#pragma once
// ImageTextures: the image files of sprites and textures as textures of one SDL renderer,
// read once by path relative to the assets folder. A file that cannot be read is logged once
// and reads as null from then on, so its image draws as a flat colour.

#include <map>
#include <string>

#include <SDL2/SDL.h>

#include "app/tessaly/window/SdlHandles.h"

namespace tessaly::window {

class ImageTextures {
public:
    explicit ImageTextures(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Null for an empty source or a file that could not be read.
    SDL_Texture* Get(const std::string& source);

private:
    SDL_Renderer* _renderer;  // not owned: the window's
    std::map<std::string, TextureHandle> _textures;
};

}  // namespace tessaly::window
