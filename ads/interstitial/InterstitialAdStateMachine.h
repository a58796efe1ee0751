/*
 * Binds the generic machine to the interstitial states and signals. The caller gives the starting
 * state and the context, and the overrides hand the base its tables.
 */
#pragma once
// The interstitial format's machine: five states, no any-state transition, no per-frame
// update.

#include <memory>

#include "ads/interstitial/InterstitialAdStates.h"
#include "ads/state/InterstitialAdStateContext.h"
#include "foundation/fsm/ClassyFiniteStateMachine.h"

namespace ads {

class InterstitialAdStateMachine
    : public foundation::ClassyFiniteStateMachine<InterstitialAdMachineState, InterstitialAdMachineSignal> {
public:
    using State = InterstitialAdMachineState;
    using Signal = InterstitialAdMachineSignal;

    InterstitialAdStateMachine(State initialState, const std::shared_ptr<InterstitialAdStateContext>& context);

protected:
    const TransitionTable& Transitions() const override;
    const AnyStateTable& AnyStateTransitions() const override;

private:
    // Static because it runs in the constructor's initializer list, before the base class exists,
    // so it can use only its argument.
    static StateMap BuildStates(const std::shared_ptr<InterstitialAdStateContext>& context);
};

}  // namespace ads
