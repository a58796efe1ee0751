#pragma once
// An audio clip as data: the file its sound comes from. The audio system plays it.
// Its name is the asset's; "source" is the path of the file, relative to the assets folder.

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;

    std::string source;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace engine
