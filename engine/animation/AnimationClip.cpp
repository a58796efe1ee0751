/*
 * Registers the clip's length and frame rate under the names scene data uses.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/types/TypeRegistry.h"

namespace engine {

void AnimationClip::RegisterType() {
    TypeBuilder<AnimationClip>("AnimationClip")
        .Field("length", &AnimationClip::length)
        .Field("frameRate", &AnimationClip::frameRate);
}

}  // namespace engine
