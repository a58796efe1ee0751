#pragma once

#include "engine/animation/AnimationClip.h"

namespace foundation {

class AnimationUtils {
public:
    // Length × frame rate, rounded to the nearest whole frame; an exact half goes to the even
    // neighbour (2.5 frames is 2, 3.5 is 4).
    static int FrameCount(const engine::AnimationClip& clip);
};

}  // namespace foundation
