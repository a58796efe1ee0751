/*
 * Wires the rewarded flow together: one object per state, all on the same context, and the tables
 * that say which signal leads where. States send signals through the context and do not name their
 * successor, so a change of flow is made in these tables. The usual path is Idle, Loading, Loaded,
 * Showing and back to Idle, with LoadingFallback and LoadingFailedDowntime as detours on failure.
 */
#include "ads/rewarded/RewardedAdStateMachine.h"

#include "ads/rewarded/RewardedAdIdleState.h"
#include "ads/rewarded/RewardedAdLoadedState.h"
#include "ads/rewarded/RewardedAdLoadingFailedDowntimeState.h"
#include "ads/rewarded/RewardedAdLoadingFallbackState.h"
#include "ads/rewarded/RewardedAdLoadingState.h"
#include "ads/rewarded/RewardedAdShowingState.h"

namespace ads {

RewardedAdStateMachine::RewardedAdStateMachine(State initialState,
                                               const std::shared_ptr<RewardedAdStateContext>& context)
    : ClassyFiniteStateMachine(initialState, BuildStates(context)) {}

// Static because it runs while the arguments of the base constructor are evaluated, before this
// object's base exists. The state objects live as long as the map and are entered again and again,
// so each must reset its own data on entry.
RewardedAdStateMachine::StateMap RewardedAdStateMachine::BuildStates(
    const std::shared_ptr<RewardedAdStateContext>& context) {
    return {
        {State::Loading, std::make_shared<RewardedAdLoadingState>(context)},
        {State::LoadingFallback, std::make_shared<RewardedAdLoadingFallbackState>(context)},
        {State::Loaded, std::make_shared<RewardedAdLoadedState>(context)},
        {State::LoadingFailedDowntime, std::make_shared<RewardedAdLoadingFailedDowntimeState>(context)},
        {State::Showing, std::make_shared<RewardedAdShowingState>(context)},
        {State::Idle, std::make_shared<RewardedAdIdleState>(context)},
    };
}

// A pair missing here has no effect: Show during Loading, for example, leaves the machine in
// Loading. LoadingFallback has no LoadingDefaultFailed row, which is why that state overrides the
// failure handling to signal downtime directly.
const RewardedAdStateMachine::TransitionTable& RewardedAdStateMachine::Transitions() const {
    static const TransitionTable table{
        {{State::Idle, Signal::Load}, State::Loading},
        {{State::Idle, Signal::LoadFallback}, State::LoadingFallback},
        {{State::Idle, Signal::Loaded}, State::Loaded},
        {{State::Loading, Signal::Loaded}, State::Loaded},
        {{State::Loading, Signal::LoadingDefaultFailed}, State::LoadingFallback},
        {{State::Loading, Signal::LoadingFailedDowntime}, State::LoadingFailedDowntime},
        {{State::LoadingFallback, Signal::Loaded}, State::Loaded},
        {{State::LoadingFallback, Signal::LoadingFailedDowntime}, State::LoadingFailedDowntime},
        {{State::LoadingFailedDowntime, Signal::Idle}, State::Idle},
        {{State::LoadingFailedDowntime, Signal::Load}, State::Loading},
        {{State::Loaded, Signal::Show}, State::Showing},
        {{State::Loaded, Signal::Expired}, State::Idle},
        {{State::Showing, Signal::Idle}, State::Idle},
    };
    return table;
}

// Applies whatever the current state is, Idle included, where ForceIdle enters Idle afresh.
const RewardedAdStateMachine::AnyStateTable& RewardedAdStateMachine::AnyStateTransitions() const {
    static const AnyStateTable table{{Signal::ForceIdle, State::Idle}};
    return table;
}

}  // namespace ads
