/*
 * Turns image files and in-memory pixels into SDL textures when they are first asked for, and
 * hands out the cached one afterwards. A texture object without pixels is passed on to the lookup
 * by file name; one with pixels is uploaded here and cached under its address. The maps own the
 * results, so callers get plain pointers they must not destroy.
 */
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
    // The empty handle goes into the map before the load, so either failure below leaves a null
    // entry that the next lookup finds, and the file is neither read nor logged again.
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

SDL_Texture* ImageTextures::Get(const std::shared_ptr<engine::Texture>& texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    if (texture->pixels.empty()) {
        return Get(texture->source);
    }
    // Entries whose texture has gone are dropped on every call, which also destroys their SDL
    // textures.
    std::erase_if(_made, [](const auto& entry) { return entry.second.first.expired(); });
    auto& [owner, made] = _made[texture.get()];
    // The key is only an address, so the weak pointer confirms that the entry was made for this
    // very texture.
    if (owner.lock() == texture && made) {
        return made.get();
    }
    owner = texture;
    made.reset();
    // Four bytes per pixel: a 2 by 3 image must hold exactly 24, or the upload would read past the
    // buffer.
    const auto expected = static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    if (texture->width <= 0 || texture->height <= 0 || texture->pixels.size() != expected) {
        return nullptr;
    }
    made.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width,
                                 texture->height));
    if (!made || SDL_UpdateTexture(made.get(), nullptr, texture->pixels.data(), texture->width * 4) != 0) {
        engine::Log::Warning(std::string("cannot make a texture of pixels (") + SDL_GetError() + ")", "Window");
        made.reset();
        return nullptr;
    }
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    return made.get();
}

}  // namespace tessaly::window
