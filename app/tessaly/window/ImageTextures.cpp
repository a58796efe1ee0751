#include "app/tessaly/window/ImageTextures.h"

#include <SDL2/SDL_image.h>  // IMG_Load: PNG and JPEG as well as BMP

#include "engine/core/Application.h"  // AssetsPath
#include "engine/core/Log.h"

namespace tessaly::window {

SDL_Texture* ImageTextures::Get(const std::string& source) {
    if (source.empty()) {
        return nullptr;
    }
    auto found = _textures.find(source);
    if (found != _textures.end()) {
        return found->second.get();
    }
    TextureHandle& texture = _textures[source];
    std::string path = (engine::Application::AssetsPath() / source).string();
    SurfaceHandle surface(IMG_Load(path.c_str()));
    if (!surface) {
        engine::Log::Warning("cannot read the image " + path + " (" + IMG_GetError() + "); it draws as its colour",
                             "Window");
        return nullptr;
    }
    texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!texture) {
        engine::Log::Warning("cannot make a texture of " + path + " (" + SDL_GetError() + ")", "Window");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture.get();
}

}  // namespace tessaly::window
