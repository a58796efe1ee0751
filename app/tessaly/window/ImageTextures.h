#pragma once
// ImageTextures: the image files of sprites and textures as textures of one SDL renderer,
// read once by path relative to the assets folder. A file that cannot be read is logged once
// and reads as null from then on, so its image draws as a flat colour. A texture made in
// memory is uploaded once and let go when the game lets go of the texture.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include <SDL2/SDL.h>

#include "app/tessaly/window/SdlHandles.h"
#include "engine/render/Texture.h"

namespace tessaly::window {

class ImageTextures {
public:
    explicit ImageTextures(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Null for an empty source or a file that could not be read.
    SDL_Texture* Get(const std::string& source);
    // A file's texture, or the texture's own pixels when it holds them.
    SDL_Texture* Get(const std::shared_ptr<engine::Texture>& texture);

private:
    SDL_Renderer* _renderer;  // not owned: the window's
    std::map<std::string, TextureHandle> _textures;
    std::map<const engine::Texture*, std::pair<std::weak_ptr<engine::Texture>, TextureHandle>> _made;
};

}  // namespace tessaly::window
