#pragma once
// RestartRunning: on the animator state of a stumble, sets the run going again when the state
// is left, unless the character died meanwhile.

#include "engine/animation/StateMachineBehaviour.h"

namespace game {

class RestartRunning : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
