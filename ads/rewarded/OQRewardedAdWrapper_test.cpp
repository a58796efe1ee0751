/*
 * Runs the rewarded wrapper against a scripted mediation SDK and checks the machine's states, the
 * callbacks the listeners record and the analytics. A test starts the SDK, builds the wrapper,
 * queues the SDK's answer, makes the call and then steps frames until the wanted state is reached.
 * The answer has to be queued before the call that uses it. One more frame is often run before the
 * recordings are read, because a callback can arrive a frame after the state has changed. Time is
 * counted in frames, 30 to the second.
 */
#include "ads/rewarded/OQRewardedAdWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTestFixture.h"
#include "ads/ironsource/IronSourceRewardedAdProvider.h"
#include "ads/noop/NoOpRewardedAdProvider.h"
#include "engine/core/Log.h"

namespace ads::testing {
namespace {

using State = RewardedAdMachineState;
using sdk::LoadAnswer;
using sdk::MediationFormat;
using sdk::MediationSdk;
using sdk::RewardTiming;
using sdk::ShowScript;
using Names = std::vector<std::string>;

constexpr MediationFormat kRewarded = MediationFormat::RewardedVideo;

class RewardedWrapperTest : public AdsTest {
protected:
    // Loads are answered only as each test queues them, so the SDK's own load after its
    // start-up answers nothing.
    void Start(bool availabilityMode = false, sdk::MediationSdkOptions options = Quiet()) {
        StartSdk(options);
        // The wrapper is built only once the SDK has reported its start-up.
        ASSERT_TRUE(FramesUntil([this] { return initializations == 1; }));
        // The second argument is the fallback provider; null leaves the group without one.
        auto group = std::make_shared<RewardedAdProviderGroup>(std::make_shared<IronSourceRewardedAdProvider>(), nullptr);
        wrapper = std::make_unique<OQRewardedAdWrapper>(
            std::make_shared<AdConfig>("", "rewarded-auction", AdConfig::AdPlacementType::Rewarded), host, analytics,
            group, policy, availabilityMode);
    }
    static sdk::MediationSdkOptions Quiet() {
        sdk::MediationSdkOptions options;
        options.defaultLoad = LoadAnswer::NoAnswer();
        return options;
    }
    // Brings the wrapper to Loaded, the starting point of the show tests, and leaves the load's
    // callbacks recorded in host.
    void LoadFilled() {
        MediationSdk::QueueLoad(kRewarded, LoadAnswer::Fill(2));
        wrapper->LoadAd(location);
        ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Loaded; }));
        // Lets the loaded event reach the listeners before the caller reads what they recorded.
        Frames(1);
    }

    std::shared_ptr<RecordingListener> host = std::make_shared<RecordingListener>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<HostPolicy> policy = std::make_shared<HostPolicy>();
    std::shared_ptr<AdLocationConfig> location =
        std::make_shared<AdLocationConfig>("ExtraLife", AdConfig::AdPlacementType::Rewarded);
    // Null until Start, or the test itself, has built it.
    std::unique_ptr<OQRewardedAdWrapper> wrapper;
};

TEST_F(RewardedWrapperTest, FillLoadsAndStampsTheAnalytics) {
    Start();
    LoadFilled();
    EXPECT_EQ(host->Names(), (Names{"OnAdRequest", "OnAdLoading", "OnAdLoaded"}));
    ASSERT_EQ(analytics->Count("LogAdRequest"), 1);
    ASSERT_EQ(analytics->Count("LogAdCacheCompleted"), 1);
    // Relies on the loaded event's entry being the last one logged.
    const RawAdData& loaded = *analytics->logged.back().data;
    EXPECT_EQ(loaded.Context().ProviderName, "IronSourceSdk");
    EXPECT_EQ(loaded.Context().AdPlacementType, AdConfig::AdPlacementType::Rewarded);
    EXPECT_EQ(loaded.Context().Location(), "ExtraLife");
    ASSERT_TRUE(loaded.Context().OpportunityId.has_value());
    EXPECT_EQ(loaded.Context().OpportunityId->size(), 36U);
    // The data members are pointers, so this asks for the same record and not just equal contents.
    EXPECT_EQ(host->Last("OnAdRequest")->data, host->Last("OnAdLoading")->data) << "one record for both events";
}

TEST_F(RewardedWrapperTest, NoFillBacksOffThenAllowsTheRetry) {
    Start();
    MediationSdk::QueueLoad(kRewarded, LoadAnswer::NoFill(1));
    wrapper->LoadAd(location);
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::LoadingFailedDowntime; }));
    // Taken before the extra frame, so the wait is measured from the start of the downtime.
    double failedAt = Now();
    Frames(1);
    const Heard* failure = host->Last("OnAdLoadingError");
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->data->Error().Code, "509");
    EXPECT_EQ(failure->data->Error().LatencyMillis, -1);
    // The report carries the failures counted before this one, 0, while the context below has
    // already counted it and stands at 1.
    EXPECT_EQ(failure->data->Context().Retries, 0);
    EXPECT_EQ(failure->data->Context().Location(), "ExtraLife");
    EXPECT_EQ(wrapper->Context().RetriesCount(), 1);

    // No call is made here; the downtime ends by itself.
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }));
    EXPECT_NEAR(Now() - failedAt, 2.0, 0.1) << "the first counted failure waits 2 s";
    LoadFilled();
    // A successful load clears the count, so the next failure would start again from the shortest
    // wait.
    EXPECT_EQ(wrapper->Context().RetriesCount(), 0);
}

TEST_F(RewardedWrapperTest, ThreeFailuresCountRetriesAndDoubleTheDowntime) {
    Start();
    std::vector<double> downtimes;
    for (int attempt = 0; attempt < 3; ++attempt) {
        MediationSdk::QueueLoad(kRewarded, LoadAnswer::NoFill(1));
        wrapper->LoadAd(location);
        ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::LoadingFailedDowntime; }));
        double start = Now();
        // The longest wait is 8 s, or 240 frames, so the limit of 400 leaves room.
        ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }, 400));
        downtimes.push_back(Now() - start);
    }
    Frames(1);
    std::vector<int> retries;
    // Picks the failures out of all that the host heard, in the order they came.
    for (const Heard& h : host->heard) {
        if (h.callback == "OnAdLoadingError") {
            retries.push_back(h.data->Context().Retries);
        }
    }
    // A report holds the number of failures before it, so three in a row give 0, 1 and 2, and the
    // waits after them are 2, 4 and 8 s.
    EXPECT_EQ(retries, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(downtimes.size(), 3U);
    EXPECT_NEAR(downtimes[0], 2.0, 0.1);
    EXPECT_NEAR(downtimes[1], 4.0, 0.1);
    EXPECT_NEAR(downtimes[2], 8.0, 0.1);
}

TEST_F(RewardedWrapperTest, NoAnswerTimesOutAfterFiveSeconds) {
    Start();
    MediationSdk::QueueLoad(kRewarded, LoadAnswer::NoAnswer());
    // Read before LoadAd, because the time-out starts running inside that call.
    double start = Now();
    wrapper->LoadAd(location);
    // 200 frames are about 6.7 s, enough to see a time-out due at 5 s.
    ASSERT_TRUE(FramesUntil([this] { return host->Count("OnAdLoadingError") == 1; }, 200));
    EXPECT_NEAR(Now() - start, 5.0, 0.1);
    const RawAdData& timeout = *host->Last("OnAdLoadingError")->data;
    EXPECT_EQ(timeout.Error().Code, "408");
    EXPECT_EQ(timeout.Error().Message, "5000ms load timeout");
    EXPECT_EQ(timeout.Error().AdLoadFailureInfo, "Ad forced to be cancelled since it took too long to load");
    // The provider never answered, yet the report still names it.
    EXPECT_EQ(timeout.Context().ProviderName, "IronSourceSdk");
    EXPECT_EQ(wrapper->CurrentState(), State::LoadingFailedDowntime);
}

TEST_F(RewardedWrapperTest, LoadJustBeforeTheTimeOutWins) {
    Start();
    // 146 frames are about 4.87 s, just inside the 5 s limit.
    MediationSdk::QueueLoad(kRewarded, LoadAnswer::Fill(146));
    wrapper->LoadAd(location);
    // Runs well past the 5 s limit, so a time-out still alive after the load would show up as an
    // error below.
    Seconds(7);
    EXPECT_EQ(wrapper->CurrentState(), State::Loaded);
    EXPECT_EQ(host->Count("OnAdLoadingError"), 0);
}

// Leaving Loading cancels its time-out: the abandoned attempt's time-out neither reports a
// failure nor cuts the next attempt short.
TEST_F(RewardedWrapperTest, LeavingLoadingCancelsItsTimeOut) {
    Start();
    MediationSdk::QueueLoad(kRewarded, LoadAnswer::NoAnswer());
    wrapper->LoadAd(location);
    Seconds(1);
    wrapper->ForceReloadAd();
    EXPECT_EQ(wrapper->CurrentState(), State::Idle);
    // The second attempt starts 3 s after the first. Had the first time-out survived, it would
    // fire at 5 s, only 2 s into the second attempt, and the 5 s check below would fail.
    Seconds(2);
    MediationSdk::QueueLoad(kRewarded, LoadAnswer::NoAnswer());
    double secondStart = Now();
    wrapper->LoadAd(location);
    ASSERT_TRUE(FramesUntil([this] { return host->Count("OnAdLoadingError") > 0; }, 300));
    EXPECT_NEAR(Now() - secondStart, 5.0, 0.1);
    Frames(1);
    EXPECT_EQ(host->Count("OnAdLoadingError"), 1);
    // An abandoned attempt is not a failure, so the time-out is reported with no earlier retries.
    EXPECT_EQ(host->Last("OnAdLoadingError")->data->Context().Retries, 0);
}

// One row of the show table: when the SDK gives the reward, what the show's listener must hear, in
// order, and how long the closed event may lag.
struct ShowCase {
    // Appears only in the failure text; the test's own name is made from the reward timing.
    const char* name;
    RewardTiming reward;
    Names heardAfterShow;
    double closeToClosedSeconds;  // from the SDK's close to the closed event
};

class RewardedShowTest : public RewardedWrapperTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(RewardedShowTest, ShowPassesTheRewardOnceAndCloses) {
    const ShowCase& c = GetParam();
    Start();
    LoadFilled();
    ShowScript script;
    script.reward = c.reward;
    script.closeAfterFrames = 6;
    // 60 frames are 2 s; this matters to the row whose reward comes after the close.
    script.rewardAfterCloseFrames = 60;
    MediationSdk::QueueShow(kRewarded, script);
    auto show = std::make_shared<RecordingListener>();
    host->heard.clear();
    wrapper->ShowAd(location, show);
    // The limit of 400 frames, about 13 s, covers the slowest row, which closes more than 5 s
    // after the SDK does.
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }, 400));
    Frames(1);
    EXPECT_EQ(show->Names(), c.heardAfterShow);
    EXPECT_LE(show->Count("OnUserEarnedRewardFromAd"), 1);
    const Heard* closed = show->Last("OnAdClosed");
    const Heard* opened = show->Last("OnAdShow");
    ASSERT_NE(closed, nullptr);
    ASSERT_NE(opened, nullptr);
    // The SDK's close is not recorded, so it is worked out from the show event: one frame plus the
    // six scripted ones, 7 / 30 or about 0.23 s later.
    double sdkClose = opened->time + (1 + 6) / 30.0;
    EXPECT_NEAR(closed->time - sdkClose, c.closeToClosedSeconds, 0.25) << c.name;
    EXPECT_EQ(closed->data->Context().Location(), "ExtraLife");
}

// The closed event waits for the reward. With the reward already given it follows in about 0.1 s;
// a reward 60 frames after the close makes it 2 + 0.1 s; with none it comes after about 5.2 s.
// OnAdLoadingAvailable ends every list because the machine re-enters Idle with no ad at hand.
INSTANTIATE_TEST_SUITE_P(
    RewardTimings, RewardedShowTest,
    ::testing::Values(
        ShowCase{"reward before close", RewardTiming::BeforeClose,
                 {"OnAdWillAppear", "OnAdShow", "OnAdImpression", "OnAdClicked", "OnUserEarnedRewardFromAd", "OnAdClosed",
                  "OnAdLoadingAvailable"},
                 0.1},
        ShowCase{"reward 2 s after close", RewardTiming::AfterClose,
                 {"OnAdWillAppear", "OnAdShow", "OnAdImpression", "OnAdClicked", "OnUserEarnedRewardFromAd", "OnAdClosed",
                  "OnAdLoadingAvailable"},
                 2.1},
        ShowCase{"no reward", RewardTiming::Never,
                 {"OnAdWillAppear", "OnAdShow", "OnAdImpression", "OnAdClicked", "OnAdClosed", "OnAdLoadingAvailable"},
                 5.2}),
    [](const ::testing::TestParamInfo<ShowCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so the rows' own
        // texts, which have spaces, can't serve.
        return std::string(info.param.reward == RewardTiming::BeforeClose ? "BeforeClose"
                           : info.param.reward == RewardTiming::AfterClose ? "AfterClose"
                                                                          : "Never");
    });

TEST_F(RewardedWrapperTest, ShowFailureReportsAndReturnsToIdle) {
    Start();
    LoadFilled();
    ShowScript script;
    script.fail = true;
    MediationSdk::QueueShow(kRewarded, script);
    auto show = std::make_shared<RecordingListener>();
    wrapper->ShowAd(location, show);
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }));
    Frames(1);
    // The listener hears OnAdShow although the show then fails, so that event alone doesn't prove
    // an ad was seen. The last entry comes from the return to Idle.
    EXPECT_EQ(show->Names(), (Names{"OnAdWillAppear", "OnAdShow", "OnAdShowingError", "OnAdLoadingAvailable"}));
    EXPECT_EQ(show->Last("OnAdShowingError")->data->Error().Code, "520");
    EXPECT_EQ(analytics->Count("LogAdError"), 1);
}

TEST_F(RewardedWrapperTest, ShowInIdleLoadsFirstThenShows) {
    Start();
    // Queued before ShowAd, because the load starts inside that call.
    MediationSdk::QueueLoad(kRewarded, LoadAnswer::Fill(2));
    auto show = std::make_shared<RecordingListener>();
    wrapper->ShowAd(location, show);
    EXPECT_EQ(wrapper->CurrentState(), State::Loading);
    // ShowAd is not called again: the load-to-show listener sends Show when the load succeeds.
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Showing; }));
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }, 400));
    Frames(1);
    // The show's listener is subscribed before the load starts, so it hears the load's events as
    // well as the show's.
    EXPECT_EQ(show->Count("OnAdLoaded"), 1);
    EXPECT_EQ(show->Count("OnUserEarnedRewardFromAd"), 1);
    EXPECT_EQ(show->Count("OnAdClosed"), 1);
}

// A show while one is on screen is refused, and the caller still gets its one answer.
TEST_F(RewardedWrapperTest, ShowWhileShowingAnswersWithAShowingError) {
    Start();
    LoadFilled();
    wrapper->ShowAd(location, std::make_shared<RecordingListener>());
    ASSERT_EQ(wrapper->CurrentState(), State::Showing);
    // Starts after the first show, so it captures only what the refused call writes.
    engine::LogCapture log;
    auto second = std::make_shared<RecordingListener>();
    wrapper->ShowAd(location, second);
    // The log line is written inside the call, whereas the listener's answer needs another frame.
    EXPECT_TRUE(log.Contains("Ad can't be shown from the state it is currently in. Current state: Showing"));
    EXPECT_TRUE(second->heard.empty()) << "answered on the main thread, not inside the call";
    Frames(1);
    ASSERT_EQ(second->Names(), (Names{"OnAdShowingError"}));
    EXPECT_NE(second->heard[0].data->Error().Message.find("Current state: Showing"), std::string::npos);
    // The first show runs to its end while the refused listener is still recording, which gives
    // the last check something to catch.
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }, 400));
    Frames(1);
    EXPECT_EQ(second->Names(), (Names{"OnAdShowingError"})) << "the refused listener hears nothing of the other show";
}

TEST_F(RewardedWrapperTest, ForceFailShowAnswersTheListenerAloneAtOnce) {
    Start();
    LoadFilled();
    // The network lets the ad go, so Idle does not find it again at once.
    MediationSdk::SetAvailable(kRewarded, false);
    Frames(2);
    // Forgets the load's callbacks, so the host's count below covers the forced failure alone.
    host->heard.clear();
    auto show = std::make_shared<RecordingListener>();
    wrapper->ForceFailShowAd(location, show);
    EXPECT_EQ(wrapper->CurrentState(), State::Idle);
    // Checked with no frame run in between, because this answer is given inside the call.
    ASSERT_EQ(show->Names(), (Names{"OnAdShowingError"}));
    // Idle has reset the id by now, so the answer doesn't carry the loaded ad's. Had the ad still
    // been available, the Idle entry would have created a new one.
    EXPECT_EQ(show->heard[0].data->Context().OpportunityId, std::optional<std::string>(""));
    Frames(1);
    // The host is subscribed to the shared events, but a forced failure isn't raised there.
    EXPECT_EQ(host->Count("OnAdShowingError"), 0);
}

TEST_F(RewardedWrapperTest, LoadOutsideIdleOnlyLogs) {
    Start();
    LoadFilled();
    // Starts after the first load, so the text can only come from the second call.
    engine::LogCapture log;
    wrapper->LoadAd(location);
    EXPECT_TRUE(log.Contains("Ad already loaded"));
    EXPECT_EQ(wrapper->CurrentState(), State::Loaded);
}

// Availability mode, the game's choice: the SDK's own loads after start-up and after each
// close bring the machine to Loaded; Loading makes no request.
TEST_F(RewardedWrapperTest, AvailabilityModeFollowsTheSdksOwnLoads) {
    sdk::MediationSdkOptions options;
    options.defaultLoad = LoadAnswer::Fill(3);
    Start(true, options);
    wrapper->LoadAd(location);
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Loaded; }));
    int loads = 0;
    for (const std::string& call : MediationSdk::CallLog()) {
        // Searching backwards from position 0 can match only at the start, so this counts the
        // calls that begin with the load's name.
        loads += call.rfind("loadRewardedVideo", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(loads, 0);
    wrapper->ShowAd(location, std::make_shared<RecordingListener>());
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }, 400));
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Loaded; }))
        << "the SDK loads again after the close and Idle hears of it";
    // Losing the ad while Loaded takes the machine back to Idle, with no call to the wrapper.
    MediationSdk::SetAvailable(kRewarded, false);
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }));
}

TEST_F(RewardedWrapperTest, FallbackAfterTwoCountedFailuresKeepsTheOpportunity) {
    // Set up by hand instead of through Start, whose group has no fallback provider.
    StartSdk(Quiet());
    ASSERT_TRUE(FramesUntil([this] { return initializations == 1; }));
    auto group = std::make_shared<RewardedAdProviderGroup>(std::make_shared<IronSourceRewardedAdProvider>(),
                                                           std::make_shared<NoOpRewardedAdProvider>());
    group->AllowFallback(2);
    wrapper = std::make_unique<OQRewardedAdWrapper>(
        std::make_shared<AdConfig>("", "rewarded-auction", AdConfig::AdPlacementType::Rewarded), host, analytics, group,
        policy, false);
    // The first two attempts fail and wait their downtime out. The third meets two failures
    // already counted, so after its own no-fill the machine goes on to the fallback, which fails
    // as well.
    for (int attempt = 0; attempt < 3; ++attempt) {
        MediationSdk::QueueLoad(kRewarded, LoadAnswer::NoFill(1));
        wrapper->LoadAd(location);
        ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::LoadingFailedDowntime; }));
        // The last round stays in the downtime, because entering Idle would swap the default
        // provider back before the checks below.
        if (attempt < 2) {
            ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }, 400));
        }
    }
    Frames(1);
    EXPECT_EQ(wrapper->Context().AdProvider().Name(), "no_op");
    EXPECT_EQ(wrapper->Context().RetriesCount(), 3) << "the switch to the fallback counts no retry";
    ASSERT_EQ(host->Count("OnAdUseFallback"), 1);
    const Heard* fallbackFailure = host->Last("OnAdLoadingError");
    // The last error is the fallback's own, the code the no-op provider also gives in the next
    // test.
    EXPECT_EQ(fallbackFailure->data->Error().Code, "999");
    EXPECT_EQ(fallbackFailure->data->Context().OpportunityId, host->Last("OnAdUseFallback")->data->Context().OpportunityId);
    ASSERT_EQ(analytics->Count("LogAdFallback"), 1);
    ASSERT_TRUE(FramesUntil([this] { return wrapper->CurrentState() == State::Idle; }, 400));
    // The Idle entry has swapped the default provider back, so the next load tries it first.
    EXPECT_EQ(wrapper->Context().AdProvider().Name(), "IronSourceSdk");
}

TEST_F(RewardedWrapperTest, NoOpProviderFailsAtOnceIntoDowntime) {
    StartSdk(Quiet());
    auto group = std::make_shared<RewardedAdProviderGroup>(std::make_shared<NoOpRewardedAdProvider>(), nullptr);
    // A null configuration is accepted; the last check shows its effect, a placement type of
    // Unknown.
    wrapper = std::make_unique<OQRewardedAdWrapper>(nullptr, host, analytics, group, policy, false);
    wrapper->LoadAd(location);
    // No frame has run yet: the provider fails inside LoadAd, and the machine has passed through
    // Loading by the time the call returns.
    EXPECT_EQ(wrapper->CurrentState(), State::LoadingFailedDowntime);
    // Six seconds go past the 5 s limit, so a time-out still running would add a second error.
    Seconds(6);
    EXPECT_EQ(host->Count("OnAdLoadingError"), 1) << "the time-out started already cancelled";
    EXPECT_EQ(host->Last("OnAdLoadingError")->data->Error().Code, "999");
    EXPECT_EQ(host->Last("OnAdLoadingError")->data->Context().AdPlacementType, AdConfig::AdPlacementType::Unknown);
}

}  // namespace
}  // namespace ads::testing
