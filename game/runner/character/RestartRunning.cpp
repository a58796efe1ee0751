/*
 * Sets the track moving again when its animator state ends, unless the animator's Dead flag is
 * set.
 */
#include "game/runner/character/RestartRunning.h"

#include "engine/animation/Animator.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/track/TrackManager.h"

namespace game {

namespace {
constexpr int s_DeadHash = engine::Animator::StringToHash("Dead");
}

void RestartRunning::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                                 int /*layerIndex*/) {
    // Read at exit, so a death during the state still counts and the track stays still.
    if (animator.GetBool(s_DeadHash)) {
        return;
    }
    if (TrackManager* track = TrackManager::Instance()) {
        track->StartMove(false);
    }
}

void RestartRunning::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<RestartRunning>("RestartRunning");
}

}  // namespace game
