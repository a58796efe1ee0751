#pragma once
// An audio clip as data: the file its sound comes from and how long it lasts. The audio system
// keeps time by `length`, so a clip plays for the same time with or without a sound device;
// the asset script writes it beside the file it generates. "source" is the path of the file,
// relative to the assets folder.

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;

    std::string source;
    // Seconds.
    float length = 0.0f;

    float Length() const { return length; }

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace engine
