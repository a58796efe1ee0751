#pragma once
// A sprite as data: the image file it is cut from. The window draws it on UI images.
// Its name is the asset's; "source" is the path of the file, relative to the assets folder.

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class Sprite : public Asset {
public:
    Sprite() = default;

    std::string source;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace engine
