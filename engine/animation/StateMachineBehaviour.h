#pragma once
// StateMachineBehaviour: code that runs when an animator state is entered or exited. The game
// derives from it, registers the subclass with the type registry by name and fields, and the
// controller asset lists it on states:
//   "behaviours": [{"type": "RandomAnimation", "fields": {"parameter": "Idle", "count": 3}}]
// Every animator gets its own instances, made from those documents when it takes the controller.
//
// A change of state exits the old state before it enters the new one, except in a transition
// that takes time: its destination is entered when it begins and its source exited when it ends.

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/assets/Asset.h"

namespace engine {

class Animator;

class StateMachineBehaviour : public Asset {
public:
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine
