#pragma once
// An animation clip as data: its name, length in seconds and sampling rate.

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float lengthSeconds, float framesPerSecond)
        : length(lengthSeconds), frameRate(framesPerSecond) {
        SetName(std::move(clipName));
    }

    float length = 0.0f;
    float frameRate = 30.0f;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace engine
