#pragma once
// A texture as data: the image file it is read from, or pixels made while the game runs (a
// blurred snapshot). The window draws it on raw UI images and on materials. Its name is the
// asset's; "source" is the path of the file, relative to the assets folder.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class Texture : public Asset {
public:
    Texture() = default;

    std::string source;
    // Made in memory: 8-bit RGBA rows from the top, width * height * 4 bytes; empty for a file.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace engine
