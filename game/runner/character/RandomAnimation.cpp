/*
 * Writes a random number into an animator parameter on state entry, for the animator to choose a
 * variant by.
 */
#include "game/runner/character/RandomAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void RandomAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                                   int /*layerIndex*/) {
    // The last pick is not remembered, so the same variant can come up twice running.
    animator.SetInteger(parameter, engine::Random::Range(0, count));
}

void RandomAnimation::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<RandomAnimation>("RandomAnimation")
        .Field("parameter", &RandomAnimation::parameter)
        .Field("count", &RandomAnimation::count);
}

}  // namespace game
