/*
 * Checks the rewarded machine against a separately written transition table, for every pair of
 * state and signal, and checks that signals sent during construction are lost. Each row builds a
 * new machine directly in its start state, sends one signal, and compares the final state and the
 * events heard with what Entering predicts. The simulated network gives no answer to loads, so the
 * loading states stay put while they are examined.
 */
#include "ads/rewarded/RewardedAdStateMachine.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsTestFixture.h"
#include "ads/ironsource/IronSourceRewardedAdProvider.h"
#include "foundation/utils/EnumNameTable.h"

namespace ads::testing {
namespace {

using State = RewardedAdMachineState;
using Signal = RewardedAdMachineSignal;
using Names = std::vector<std::string>;

// What the listeners hear on entering a state while the network holds no ad and answers no
// load; a show without an ad fails and returns to Idle.
struct Entry {
    // Can differ from the state entered: entering Showing without an ad ends in Idle.
    State finalState;
    Names heard;
};

Entry Entering(State state) {
    switch (state) {
        case State::Idle: return {State::Idle, {"OnAdLoadingAvailable"}};
        // Both give the same events because the fallback state swaps the provider and then runs
        // the ordinary Loading entry.
        case State::Loading:
        case State::LoadingFallback: return {state, {"OnAdRequest", "OnAdLoading"}};
        case State::Loaded: return {State::Loaded, {"OnAdLoaded"}};
        case State::LoadingFailedDowntime: return {state, {}};
        case State::Showing: return {State::Idle, {"OnAdShowingError", "OnAdLoadingAvailable"}};
    }
    // The switch covers all six states, so this is reached only by a value outside the enum.
    return {state, {}};
}

// Written out again rather than read from the machine, so a changed row in the machine fails the
// test until this copy is changed too.
const std::map<std::pair<State, Signal>, State> kTransitions{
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

class RewardedAdStateMachineTest : public AdsTest {
protected:
    RewardedAdStateMachineTest() {
        sdk::MediationSdkOptions options;
        options.defaultLoad = sdk::LoadAnswer::NoAnswer();
        StartSdk(options);
        Frames(3);
    }

    // A machine built in `state`: what its entry raised reached nobody.
    void Build(State state) {
        _events = std::make_shared<OQRewardedAdEvents>();
        auto group = std::make_shared<RewardedAdProviderGroup>(std::make_shared<IronSourceRewardedAdProvider>(), nullptr);
        std::shared_ptr<OQRewardedAdEvents> events = _events;
        _context = std::make_shared<RewardedAdStateContext>(
            std::make_shared<AdConfig>("", "rewarded-unit", AdConfig::AdPlacementType::Rewarded),
            [events]() -> OQRewardedAdEvents& { return *events; },
            [this](Signal signal) {
                // The context needs this callback before the machine exists, so it looks up
                // _machine at the time of each signal and drops the signal while the pointer is
                // null.
                if (_machine) {
                    _machine->ProcessSignal(signal);
                }
            },
            group, nullptr, true);
        // Removes the machine of the previous row first; otherwise signals sent while the new one
        // is being built would reach the old one.
        _machine.reset();
        // The constructor enters the state while _machine is still null. That lets a test start in
        // Showing: its entry finds no ad and sends Idle, but the signal is dropped and the machine
        // stays in Showing.
        _machine = std::make_unique<RewardedAdStateMachine>(state, _context);
        _listener = std::make_shared<RecordingListener>();
        // Subscribing after construction keeps the events of the initial entry out of the
        // recording, so only those caused by the tested signal are compared.
        _events->Subscribe(std::static_pointer_cast<IOQRewardedAdLifecycleListener>(_listener));
    }

    std::shared_ptr<OQRewardedAdEvents> _events;
    std::shared_ptr<RewardedAdStateContext> _context;
    std::unique_ptr<RewardedAdStateMachine> _machine;
    std::shared_ptr<RecordingListener> _listener;
};

TEST_F(RewardedAdStateMachineTest, EverySignalInEveryStateFollowsTheTable) {
    const std::vector<State> states{State::Idle, State::Loading, State::LoadingFallback, State::Loaded,
                                    State::LoadingFailedDowntime, State::Showing};
    for (State from : states) {
        // Relies on LoadFallback being the highest signal value and on there being no gaps: 9
        // signals in 6 states make 54 rows. A signal added after it would go untested until this
        // bound is moved.
        for (int s = 0; s <= static_cast<int>(Signal::LoadFallback); ++s) {
            auto signal = static_cast<Signal>(s);
            std::string row = foundation::EnumNameTable<State>::Text(from) + " + " +
                              foundation::EnumNameTable<Signal>::Text(signal);
            Build(from);
            ASSERT_EQ(_machine->CurrentState(), from) << row;
            std::optional<State> target;
            if (signal == Signal::ForceIdle) {
                target = State::Idle;
            } else if (auto it = kTransitions.find({from, signal}); it != kTransitions.end()) {
                target = it->second;
            }
            EXPECT_EQ(_machine->CanReachNextState(signal), target.has_value()) << row;
            _machine->ProcessSignal(signal);
            // For Loaded + Show the target is Showing, but the expected final state is Idle with
            // OnAdShowingError and OnAdLoadingAvailable. A signal without a target must leave the
            // state as it was and raise nothing.
            Entry expected = target ? Entering(*target) : Entry{from, {}};
            EXPECT_EQ(_machine->CurrentState(), expected.finalState) << row;
            Frames(1);
            EXPECT_EQ(_listener->Names(), expected.heard) << row;
        }
    }
}

TEST_F(RewardedAdStateMachineTest, SignalsSentWhileBuildingAreDropped) {
    // The network already holds an ad: Idle's entry finds it and signals Loaded, too early.
    sdk::MediationSdk::SetAvailable(sdk::MediationFormat::RewardedVideo, true);
    Frames(2);
    Build(State::Idle);
    // Had the early signal been processed, the row Idle + Loaded would have put the machine in
    // Loaded.
    EXPECT_EQ(_machine->CurrentState(), State::Idle);
}

}  // namespace
}  // namespace ads::testing
