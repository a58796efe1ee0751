#pragma once
// A texture as data: the image file it is read from. The window draws it on raw UI images and
// on materials. Its name is the asset's; "source" is the path of the file, relative to the
// assets folder.

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class Texture : public Asset {
public:
    Texture() = default;

    std::string source;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace engine
