#pragma once
// Screenshots as PNG files, written through SDL2_image.

#include <filesystem>
#include <string>

#include <SDL2/SDL.h>

namespace tessaly::window {

// Writes `frame` to `path` through a temporary file beside it, so a failed write leaves no
// half a picture under the name. Returns an empty text, or what went wrong.
std::string WritePng(const SDL_Surface& frame, const std::filesystem::path& path);

}  // namespace tessaly::window
