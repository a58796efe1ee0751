/*
 * Checks the interstitial format at two levels: the bare machine against a table of moves, and the
 * whole wrapper against a scripted mediation SDK. Tests queue the SDK's answer, call the wrapper,
 * run frames until the expected state comes and then compare what the recording listeners heard.
 * Start has to come before LoadFilled, since it creates the wrapper.
 */
#include "ads/interstitial/OQInterstitialAdWrapper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTestFixture.h"
#include "ads/ironsource/IronSourceInterstitialAdProvider.h"
#include "ads/noop/NoOpInterstitialAdProvider.h"
#include "engine/core/Log.h"
#include "foundation/utils/EnumNameTable.h"

namespace ads::testing {
namespace {

using State = InterstitialAdMachineState;
using Signal = InterstitialAdMachineSignal;
using sdk::LoadAnswer;
using sdk::MediationFormat;
using sdk::MediationSdk;
using Names = std::vector<std::string>;

constexpr MediationFormat kInterstitial = MediationFormat::Interstitial;

class InterstitialTest : public AdsTest {
protected:
    void Start() {
        sdk::MediationSdkOptions options;
        // Without a queued answer a load stays open, so a machine in Loading remains there until
        // the test decides otherwise.
        options.defaultLoad = LoadAnswer::NoAnswer();
        StartSdk(options);
        // The wrapper is made only after the SDK has reported that it is initialised.
        ASSERT_TRUE(FramesUntil([this] { return initializations == 1; }));
        config = std::make_shared<AdConfig>("", "interstitial-auction", AdConfig::AdPlacementType::Interstitial);
        wrapper = std::make_unique<OQInterstitialAdWrapper>(config, host, analytics,
                                                            std::make_shared<IronSourceInterstitialAdProvider>());
    }
    void LoadFilled() {
        MediationSdk::QueueLoad(kInterstitial, LoadAnswer::Fill(2));
        wrapper->LoadAd(location);
        ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Loaded; }));
        // One more frame lets listener calls still waiting be delivered, so a test can clear the
        // record and start clean.
        Frames(1);
    }

    std::shared_ptr<AdConfig> config;
    std::shared_ptr<RecordingInterstitialListener> host = std::make_shared<RecordingInterstitialListener>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<AdLocationConfig> location =
        std::make_shared<AdLocationConfig>("RunEnd", AdConfig::AdPlacementType::Interstitial);
    // Declared last and so destroyed first, while the listeners and config it was given still
    // exist.
    std::unique_ptr<OQInterstitialAdWrapper> wrapper;
};

// Entering a state while the network holds no ad and answers no load.
struct Entry {
    // May differ from the state entered, because an entry can itself send a signal.
    State finalState;
    Names heard;
};

Entry Entering(State state) {
    switch (state) {
        case State::Idle: return {State::Idle, {"OnAdLoadingAvailable"}};
        case State::Loading: return {State::Loading, {"OnAdRequest", "OnAdLoading"}};
        // Entry to Loaded does not ask the provider for an ad, so it stays put even though there
        // is none.
        case State::Loaded: return {State::Loaded, {"OnAdLoaded"}};
        case State::LoadingFailedDowntime: return {state, {}};
        // With no ad, Showing fails at once and sends Idle, so the names cover both entries: two
        // from Showing and one from Idle.
        case State::Showing: return {State::Idle, {"OnAdWillAppear", "OnAdShowingError", "OnAdLoadingAvailable"}};
    }
    return {state, {}};
}

// A second copy of the machine's table, written out by hand: a move changed in Transitions must be
// changed here too, or the test fails.
const std::map<std::pair<State, Signal>, State> kTransitions{
    {{State::Idle, Signal::Load}, State::Loading},
    {{State::Idle, Signal::Loaded}, State::Loaded},
    {{State::Loading, Signal::Loaded}, State::Loaded},
    {{State::Loading, Signal::LoadingFailedDowntime}, State::LoadingFailedDowntime},
    {{State::LoadingFailedDowntime, Signal::Idle}, State::Idle},
    {{State::Loaded, Signal::Expired}, State::Idle},
    {{State::Loaded, Signal::Show}, State::Showing},
    {{State::Showing, Signal::Idle}, State::Idle},
};

// Tries 5 states with 6 signals, 30 pairs in all, of which 8 are allowed. The other 22 must leave
// the state unchanged and raise nothing.
TEST_F(InterstitialTest, EverySignalInEveryStateFollowsTheTable) {
    Start();
    for (int from = 0; from <= static_cast<int>(State::Showing); ++from) {
        for (int s = 0; s <= static_cast<int>(Signal::Expired); ++s) {
            auto state = static_cast<State>(from);
            auto signal = static_cast<Signal>(s);
            std::string row = foundation::EnumNameTable<State>::Text(state) + " + " +
                              foundation::EnumNameTable<Signal>::Text(signal);
            auto events = std::make_shared<OQInterstitialAdEvents>();
            std::unique_ptr<InterstitialAdStateMachine> machine;
            auto context = std::make_shared<InterstitialAdStateContext>(
                config, [events]() -> OQInterstitialAdEvents& { return *events; },
                [&machine](Signal sent) {
                    if (machine) {
                        machine->ProcessSignal(sent);
                    }
                },
                std::make_shared<IronSourceInterstitialAdProvider>());
            machine = std::make_unique<InterstitialAdStateMachine>(state, context);
            auto listener = std::make_shared<RecordingInterstitialListener>();
            // Subscribed after construction, so the starting state's entry is not recorded and
            // only the events of the tried signal count.
            events->Subscribe(listener);
            auto it = kTransitions.find({state, signal});
            EXPECT_EQ(machine->CanReachNextState(signal), it != kTransitions.end()) << row;
            machine->ProcessSignal(signal);
            // For example, Loaded + Show finds Showing, whose entry ends in Idle with three names;
            // Loaded + Load is not in the table, so Loaded and no names are expected.
            Entry expected = it != kTransitions.end() ? Entering(it->second) : Entry{state, {}};
            EXPECT_EQ(machine->CurrentState(), expected.finalState) << row;
            Frames(1);
            EXPECT_EQ(listener->Names(), expected.heard) << row;
            // Ends this pair's machine, so a downtime wait still running finds its state gone.
            machine.reset();
        }
    }
}

TEST_F(InterstitialTest, NoFillWaitsOutTheDowntimeAndRefusesShowsMeanwhile) {
    Start();
    MediationSdk::QueueLoad(kInterstitial, LoadAnswer::NoFill(1));
    wrapper->LoadAd(location);
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::LoadingFailedDowntime; }));
    double failedAt = Now();
    auto show = std::make_shared<RecordingInterstitialListener>();
    wrapper->ShowAd(location, show);
    Frames(1);
    // In downtime a show is answered with a loading error, not the showing error that other
    // refusals get.
    ASSERT_EQ(show->Names(), (Names{"OnAdLoadingError"}));
    EXPECT_EQ(show->heard[0].data->Error().Message, "Ad load is on downtime, please wait before calling it again");
    EXPECT_EQ(host->Count("OnAdLoadingError"), 2) << "the load failure, then the refused show";
    engine::LogCapture log;
    wrapper->LoadAd(location);
    // The load is refused without a signal, so it does not shorten or restart the wait.
    EXPECT_TRUE(log.Contains("Invalid state"));
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }));
    // One failure has been counted, which gives a delay of about 2 seconds; the margin allows for
    // whole frames.
    EXPECT_NEAR(Now() - failedAt, 2.0, 0.1);
    // Shows that the machine can load again once the wait is over.
    LoadFilled();
}

TEST_F(InterstitialTest, ShowRunsTheSequenceAndReturnsToIdle) {
    Start();
    LoadFilled();
    host->heard.clear();
    // A null show listener is accepted; the host still hears the whole sequence.
    wrapper->ShowAd(location, nullptr);
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }));
    Frames(1);
    // OnAdLoadingAvailable comes last because Showing raises its close event before it sends Idle.
    EXPECT_EQ(host->Names(), (Names{"OnAdWillAppear", "OnAdShow", "OnAdImpression", "OnAdClicked", "OnAdClosed",
                                    "OnAdLoadingAvailable"}));
    EXPECT_EQ(analytics->Count("LogAdImpressionThreadUnsafe"), 1);
    EXPECT_EQ(analytics->Count("LogAdClicked"), 1);
    EXPECT_EQ(analytics->Count("LogAdClosed"), 1);
    // The location comes from the context, stamped onto the provider's data by the close handler.
    EXPECT_EQ(host->Last("OnAdClosed")->data->Context().Location(), "RunEnd");
}

TEST_F(InterstitialTest, ShowFailureReportsAndReturnsToIdle) {
    Start();
    LoadFilled();
    sdk::ShowScript script;
    script.fail = true;
    MediationSdk::QueueShow(kInterstitial, script);
    wrapper->ShowAd(location, nullptr);
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }));
    Frames(1);
    // Exactly one, so the same failure is not reported by two handlers.
    EXPECT_EQ(host->Count("OnAdShowingError"), 1);
}

// A refused show still answers its listener, on the main thread.
TEST_F(InterstitialTest, ShowInIdleAnswersWithAShowingError) {
    Start();
    auto show = std::make_shared<RecordingInterstitialListener>();
    engine::LogCapture log;
    wrapper->ShowAd(location, show);
    // The log line is there as soon as ShowAd returns, while the listener's answer is looked for a
    // frame later.
    EXPECT_TRUE(log.Contains("Ad can't be shown from the state it is currently in. Current state: Idle"));
    Frames(1);
    EXPECT_EQ(show->Names(), (Names{"OnAdShowingError"}));
    EXPECT_EQ(wrapper->CurrentState(), State::Idle);
}

TEST_F(InterstitialTest, NoOpProviderFailsWithItsCode) {
    StartSdk();
    // Built directly, without Start, to use another provider; the config is null here.
    wrapper = std::make_unique<OQInterstitialAdWrapper>(nullptr, host, analytics, std::make_shared<NoOpInterstitialAdProvider>());
    wrapper->LoadAd(location);
    // No frame has run yet, so the provider must have answered within LoadAd itself, which works
    // only because Loading subscribes before it requests.
    EXPECT_EQ(wrapper->CurrentState(), State::LoadingFailedDowntime);
    Frames(1);
    ASSERT_EQ(host->Count("OnAdLoadingError"), 1);
    EXPECT_EQ(host->Last("OnAdLoadingError")->data->Error().Code, "NoOpEditor");
    EXPECT_EQ(analytics->Count("LogAdError"), 1);
}

}  // namespace
}  // namespace ads::testing
