#pragma once
// RandomAnimation: on an animator state, picks one of `count` variants each time the state is
// entered, through the integer parameter named `parameter` (idle fidgets, for instance).

#include <cstdint>
#include <string>

#include "engine/animation/StateMachineBehaviour.h"

namespace game {

class RandomAnimation : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

    std::string parameter;
    std::int32_t count = 0;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
