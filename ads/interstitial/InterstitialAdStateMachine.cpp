/*
 * Supplies the generic machine with the interstitial format's data: one state object for each of
 * the five states, and the table of allowed moves. The state objects share one context, through
 * which they reach the provider, the listeners and the machine itself. A signal is looked up
 * together with the current state, and a pair missing from the table leaves the machine where it
 * is.
 */
#include "ads/interstitial/InterstitialAdStateMachine.h"

#include "ads/interstitial/InterstitialIdleState.h"
#include "ads/interstitial/InterstitialLoadedState.h"
#include "ads/interstitial/InterstitialLoadingFailedState.h"
#include "ads/interstitial/InterstitialLoadingState.h"
#include "ads/interstitial/InterstitialShowingState.h"

namespace ads {

InterstitialAdStateMachine::InterstitialAdStateMachine(State initialState,
                                                       const std::shared_ptr<InterstitialAdStateContext>& context)
    : ClassyFiniteStateMachine(initialState, BuildStates(context)) {}

InterstitialAdStateMachine::StateMap InterstitialAdStateMachine::BuildStates(
    const std::shared_ptr<InterstitialAdStateContext>& context) {
    // New state objects are made per call, so two machines never share a state object even if they
    // are given the same context.
    return {
        {State::Loading, std::make_shared<InterstitialLoadingState>(context)},
        {State::Loaded, std::make_shared<InterstitialLoadedState>(context)},
        {State::LoadingFailedDowntime, std::make_shared<InterstitialLoadingFailedState>(context)},
        {State::Showing, std::make_shared<InterstitialShowingState>(context)},
        {State::Idle, std::make_shared<InterstitialIdleState>(context)},
    };
}

const InterstitialAdStateMachine::TransitionTable& InterstitialAdStateMachine::Transitions() const {
    // A usual round is Idle + Load to Loading, + Loaded to Loaded, + Show to Showing, + Idle back
    // to Idle. Idle + Loaded skips Loading, for an ad that turns up without a request from this
    // machine.
    static const TransitionTable table{
        {{State::Idle, Signal::Load}, State::Loading},
        {{State::Idle, Signal::Loaded}, State::Loaded},
        {{State::Loading, Signal::Loaded}, State::Loaded},
        {{State::Loading, Signal::LoadingFailedDowntime}, State::LoadingFailedDowntime},
        {{State::LoadingFailedDowntime, Signal::Idle}, State::Idle},
        {{State::Loaded, Signal::Expired}, State::Idle},
        {{State::Loaded, Signal::Show}, State::Showing},
        {{State::Showing, Signal::Idle}, State::Idle},
    };
    return table;
}

const InterstitialAdStateMachine::AnyStateTable& InterstitialAdStateMachine::AnyStateTransitions() const {
    static const AnyStateTable table;
    return table;
}

}  // namespace ads
