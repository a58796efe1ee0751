#include "game/runner/character/RandomAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"

namespace game {

void RandomAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                                   int /*layerIndex*/) {
    animator.SetInteger(parameter, engine::Random::Range(0, count));
}

}  // namespace game
