#pragma once
// The rewarded format's machine: six states, no per-frame update.

#include <memory>

#include "ads/rewarded/RewardedAdStates.h"
#include "ads/state/RewardedAdStateContext.h"
#include "foundation/fsm/ClassyFiniteStateMachine.h"

namespace ads {

class RewardedAdStateMachine : public foundation::ClassyFiniteStateMachine<RewardedAdMachineState, RewardedAdMachineSignal> {
public:
    using State = RewardedAdMachineState;
    using Signal = RewardedAdMachineSignal;

    // Enters `initialState` inside this constructor.
    RewardedAdStateMachine(State initialState, const std::shared_ptr<RewardedAdStateContext>& context);

protected:
    const TransitionTable& Transitions() const override;
    const AnyStateTable& AnyStateTransitions() const override;

private:
    static StateMap BuildStates(const std::shared_ptr<RewardedAdStateContext>& context);
};

}  // namespace ads
