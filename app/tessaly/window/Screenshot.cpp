#include "app/tessaly/window/Screenshot.h"

#include <system_error>

#include <SDL2/SDL_image.h>  // IMG_SavePNG

namespace tessaly::window {

std::string WritePng(const SDL_Surface& frame, const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    // SDL takes the surface as mutable for its lock count only; the pixels are not changed.
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&frame), temporary.string().c_str()) != 0) {
        std::string error = std::string("cannot write ") + path.string() + ": " + IMG_GetError();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return error;
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot write " + path.string() + ": " + renamed.message();
    }
    return {};
}

}  // namespace tessaly::window
