#include "foundation/gameutils/AnimationUtils.h"

#include <cmath>

namespace foundation {

int AnimationUtils::FrameCount(const engine::AnimationClip& clip) {
    float frames = clip.length * clip.frameRate;
    // nearbyint rounds half to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(frames));
}

}  // namespace foundation
