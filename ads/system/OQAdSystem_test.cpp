/*
 * Drives the static facade from the game's side and checks what comes out at both ends: the calls
 * that reach the mediation SDK or adapter, and the events that listeners and host hear. Host
 * supplies every collaborator the service asks for, most of them recorders. Tests change its
 * public fields before Init, or the policy's answer later. StartOnSdk runs Init and Setup against
 * the simulated SDK, and StartReady also advances frames until the host has been told the result.
 * Expectations placed before any frame advances prove that an answer came inside the call itself.
 */
#include "ads/system/OQAdSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTestFixture.h"
#include "ads/config/BasicAdInitializationStrategy.h"
#include "ads/ironsource/IronSourceInterstitialAdProvider.h"
#include "ads/ironsource/IronSourceRewardedAdProvider.h"
#include "ads/state/RewardedAdProviderGroup.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"

namespace ads::testing {
namespace {

using sdk::LoadAnswer;
using sdk::MediationFormat;
using sdk::MediationSdk;
using Placement = AdConfig::AdPlacementType;

// Records what the service hands the adapter; setup finishes at once.
class RecordingAdapter : public IOQMediatorAdapter {
public:
    // Calls back before returning, so the service becomes ready inside OQAdSystem::Setup and no
    // frames need to pass.
    void Setup(IOQAdSystemDelegate*, const std::vector<std::shared_ptr<AdConfig>>& adConfigs,
               std::function<void()> onInitializationFinish) override {
        configs = adConfigs;
        if (onInitializationFinish) {
            onInitializationFinish();
        }
    }
    // Writes one line per call as allow/age/country, so true, 30 and "PT" give "1/30/PT". The
    // unnamed bool is left out of the record.
    void SetPersonalizedAdsPermission(bool allow, int age, bool, const std::string& country) override {
        consents.push_back(std::to_string(allow) + "/" + std::to_string(age) + "/" + country);
    }
    std::vector<std::string> GetSupportedNetworks() override { return {}; }
    void OpenTestMenu() override { ++testMenus; }

    std::vector<std::shared_ptr<AdConfig>> configs;
    std::vector<std::string> consents;
    int testMenus = 0;
};

// A policy that writes down what it was asked.
class AskedPolicy : public HostPolicy {
public:
    // The question is recorded before the answer is given, so refused shows are listed too. An
    // empty provider name leaves a trailing slash, as in "Results/".
    bool CanShowAd(const std::shared_ptr<AdLocationConfig>& location, const std::string& provider) override {
        asked.push_back(location->Location() + "/" + provider);
        return allowShows;
    }
    std::vector<std::string> asked;
    bool allowShows = true;
};

// Plays the game for the service. The adapter has no default: StartOnSdk or the test itself has to
// set it before Init. The other collaborators are ready to use and can be replaced in the same
// way.
class Host : public IOQAdSystemDelegate {
public:
    std::shared_ptr<IOQAdLifecycleDelegate> AdLifecycleDelegate() override { return policy; }
    std::shared_ptr<IOQInterstitialAdLifecycleListener> InterstitialAdLifecycleListener() override { return interstitial; }
    std::shared_ptr<IOQRewardedAdLifecycleListener> RewardedAdLifecycleListener() override { return rewarded; }
    std::shared_ptr<IAdsAnalyticsProvider> AnalyticsProvider() override { return analytics; }
    std::shared_ptr<IOQMediatorAdapter> MediatorAdapter() override { return adapter; }
    std::shared_ptr<ads::RewardedAdProviderGroup> RewardedAdProviderGroup() override { return group; }
    std::shared_ptr<IInterstitialAdProvider> InterstitialAdProvider() override { return interstitialProvider; }
    std::shared_ptr<IAdInitializationStrategy> InitializationStrategy() override { return strategy; }
    void InitializationFinished(bool success) override { finished.push_back(success); }
    std::string GetAdsRemoteConfigs() override { return ""; }
    OQAdLogLevel GetEnvironmentLogLevel() override { return OQAdLogLevel::Verbose; }

    std::shared_ptr<AskedPolicy> policy = std::make_shared<AskedPolicy>();
    std::shared_ptr<RecordingInterstitialListener> interstitial = std::make_shared<RecordingInterstitialListener>();
    std::shared_ptr<RecordingListener> rewarded = std::make_shared<RecordingListener>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<IOQMediatorAdapter> adapter;
    std::shared_ptr<ads::RewardedAdProviderGroup> group =
        std::make_shared<ads::RewardedAdProviderGroup>(std::make_shared<IronSourceRewardedAdProvider>(), nullptr);
    std::shared_ptr<IInterstitialAdProvider> interstitialProvider = std::make_shared<IronSourceInterstitialAdProvider>();
    std::shared_ptr<BasicAdInitializationStrategy> strategy = std::make_shared<BasicAdInitializationStrategy>(
        std::make_shared<AdConfig>("", "rewarded_video", Placement::Rewarded),
        std::make_shared<AdConfig>("", "interstitial", Placement::Interstitial));
    // A list instead of a flag, so a second report would show up as a second entry.
    std::vector<bool> finished;
};

class AdSystemTest : public AdsTest {
protected:
    // The service is static and would outlive the fixture. Without the reset, a test that expects
    // no service before Init would find the one left by an earlier test.
    ~AdSystemTest() override { OQAdSystem::Reset(); }

    // The facade over the mediation SDK's stand-in, started as the game starts it.
    void StartOnSdk(sdk::MediationSdkOptions options = {}) {
        // The SDK options must be in place before Setup starts the network, so installing comes
        // first.
        MediationSdk::Install(std::move(options));
        host->adapter = IronSourceMediatorAdapter::Create(std::make_shared<IronSourceSdkInitConfig>("desktop-app-key"), "");
        OQAdSystem::Init(host, true);
        OQAdSystem::Setup();
    }
    void StartReady(sdk::MediationSdkOptions options = {}) {
        StartOnSdk(std::move(options));
        // A failed ASSERT returns from this helper alone, and gtest allows it only in functions
        // returning void.
        ASSERT_TRUE(FramesUntil([this] { return !host->finished.empty(); }));
    }
    static int SdkCalls(const std::string& method) {
        int count = 0;
        for (const std::string& line : MediationSdk::CallLog()) {
            // rfind with position 0 matches at the start of the line only. The added "(" makes the
            // name match whole, so "loadInterstitial" does not count a longer method name that
            // begins the same way.
            count += line.rfind(method + "(", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<AdLocationConfig> extraLife = std::make_shared<AdLocationConfig>("ExtraLife", Placement::Rewarded);
    std::shared_ptr<AdLocationConfig> results = std::make_shared<AdLocationConfig>("Results", Placement::Interstitial);
};

TEST_F(AdSystemTest, BeforeReadinessLoadsAreLoggedOnceAndShowsAnswerAtOnce) {
    sdk::MediationSdkOptions never;
    // The negative value keeps initialization from finishing, so the whole test runs in the state
    // between Setup and readiness.
    never.initAfterFrames = -1;
    StartOnSdk(never);
    engine::LogCapture logs;
    OQAdSystem::LoadAd(extraLife);
    EXPECT_EQ(logs.Count("Trying to load ad ExtraLife before initialization."), 1);
    // The total is checked as well as the matching line, so an additional message from the same
    // load would fail here.
    EXPECT_EQ(logs.Entries().size(), 1U);
    logs.Clear();
    OQAdSystem::ForceReloadAd();
    EXPECT_TRUE(logs.Entries().empty()) << "a forced reload before readiness writes nothing";

    auto rewarded = std::make_shared<RecordingListener>();
    OQAdService* service = OQAdSystem::Service();
    ASSERT_NE(service, nullptr);
    // Goes to the service directly because the facade's ShowAd accepts an AShowRewardedAdListener,
    // which the recorder is not passed as. The cast chooses between the two ShowAd overloads.
    service->ShowAd(extraLife, std::static_pointer_cast<IOQRewardedAdLifecycleListener>(rewarded));
    auto interstitial = std::make_shared<RecordingInterstitialListener>();
    OQAdSystem::ShowInterstitialAd(results, interstitial);
    EXPECT_EQ(rewarded->Names(), std::vector<std::string>{"OnAdShowingError"}) << "inside the call";
    EXPECT_EQ(interstitial->Names(), std::vector<std::string>{"OnAdShowingError"});
    // The error names the requested location even though no ad was ever loaded for it.
    EXPECT_EQ(rewarded->heard[0].data->Context().Location(), "ExtraLife");
    Frames(10);
    // The frames give a delayed SDK call time to appear. Counts cannot be negative, so a sum of
    // zero means that none of the three methods was called.
    EXPECT_EQ(SdkCalls("showRewardedVideo") + SdkCalls("loadRewardedVideo") + SdkCalls("loadInterstitial"), 0);
    EXPECT_TRUE(host->finished.empty());
}

TEST_F(AdSystemTest, NoServiceBeforeInitAnswersShowsAndDropsTheRest) {
    engine::LogCapture logs;
    OQAdSystem::LoadAd(extraLife);
    OQAdSystem::Setup();
    OQAdSystem::SetUserConsent(true, "PT", 30, true, false);
    OQAdSystem::OpenMediationTestMenu();
    // Four calls, one line each. The count is taken before the shows below, so nothing they might
    // write can affect it.
    EXPECT_EQ(logs.Count("before OQAdSystem.Init"), 4);
    auto interstitial = std::make_shared<RecordingInterstitialListener>();
    OQAdSystem::ShowInterstitialAd(results, interstitial);
    // An absent listener must be tolerated here too, and must not add an answer to the earlier
    // one.
    OQAdSystem::ShowInterstitialAd(results, nullptr);
    EXPECT_EQ(interstitial->Count("OnAdShowingError"), 1);
}

TEST_F(AdSystemTest, SetupHandsTheAdapterBothSlotsAndConsentGoesFirst) {
    MediationSdk::Install();
    auto adapter = std::make_shared<RecordingAdapter>();
    host->adapter = adapter;
    // The strategy is replaced before Init with one that has no interstitial, to see whether its
    // place in the list survives as a null entry. The adapter relies on position: index 0 is
    // rewarded, index 1 interstitial.
    host->strategy = std::make_shared<BasicAdInitializationStrategy>(
        std::make_shared<AdConfig>("", "rewarded_video", Placement::Rewarded), nullptr);
    OQAdSystem::Init(host, false);
    OQAdSystem::SetUserConsent(true, "PT", 30, true, false);
    // Checked before Setup is called, which proves that consent goes straight to the adapter
    // instead of waiting for the network.
    EXPECT_EQ(adapter->consents, std::vector<std::string>{"1/30/PT"}) << "consent before the network starts";
    OQAdSystem::Setup();
    ASSERT_EQ(adapter->configs.size(), 2U);
    EXPECT_NE(adapter->configs[0], nullptr);
    EXPECT_EQ(adapter->configs[1], nullptr) << "rewarded first, and the missing interstitial still has its slot";
    EXPECT_EQ(host->finished, std::vector<bool>{true}) << "an adapter that is ready at once reports inside Setup";
    OQAdSystem::OpenMediationTestMenu();
    EXPECT_EQ(adapter->testMenus, 1);
}

TEST_F(AdSystemTest, LoadsAreRoutedByPlacementType) {
    sdk::MediationSdkOptions quiet;
    // Loads that get no answer stay pending, so no result of theirs can set off further calls
    // while the log is being checked.
    quiet.defaultLoad = LoadAnswer::NoAnswer();
    StartReady(quiet);
    // Removes the calls made during startup; otherwise the empty-log checks below would fail
    // whatever the banner did.
    MediationSdk::ClearCallLog();
    engine::LogCapture logs;
    OQAdSystem::LoadAd(std::make_shared<AdLocationConfig>("Top", Placement::Banner));
    EXPECT_TRUE(MediationSdk::CallLog().empty()) << "a banner loads nothing";
    OQAdSystem::LoadAd(std::make_shared<AdLocationConfig>("Odd", Placement::Unknown));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "load refused for Odd, placement type Unknown"), 1);
    EXPECT_TRUE(MediationSdk::CallLog().empty());
    OQAdSystem::LoadAd(results);
    EXPECT_EQ(SdkCalls("loadInterstitial"), 1);
}

TEST_F(AdSystemTest, RefusedShowsAnswerTheListenerAndAskWithTheProviderName) {
    StartReady();
    // The test requests no rewarded load, yet waits for one to become available; the interstitial
    // has to be requested. Both must be loaded before the policy turns to refusal, so that the
    // errors below come from the policy and not from a missing ad.
    ASSERT_TRUE(FramesUntil([] { return MediationSdk::IsAvailable(MediationFormat::RewardedVideo); }));
    OQAdSystem::LoadAd(results);
    ASSERT_TRUE(FramesUntil([] { return MediationSdk::IsAvailable(MediationFormat::Interstitial); }));
    host->policy->allowShows = false;
    MediationSdk::ClearCallLog();

    auto rewarded = std::make_shared<RecordingListener>();
    // Gives the recorder the listener type that the facade's ShowAd requires. It passes on the
    // reward and the showing error; other events are not forwarded to the recorder.
    struct Show : AShowRewardedAdListener {
        explicit Show(std::shared_ptr<RecordingListener> to) : to(std::move(to)) {}
        void OnUserEarnedRewardFromAd(const void* s, RawAdDataPtr d) override { to->OnUserEarnedRewardFromAd(s, d); }
        void OnAdShowingError(const void* s, RawAdDataPtr d) override { to->OnAdShowingError(s, d); }
        std::shared_ptr<RecordingListener> to;
    };
    OQAdSystem::ShowAd(extraLife, std::make_shared<Show>(rewarded));
    EXPECT_EQ(rewarded->Names(), std::vector<std::string>{"OnAdShowingError"});
    auto interstitial = std::make_shared<RecordingInterstitialListener>();
    OQAdSystem::ShowInterstitialAd(results, interstitial);
    OQAdSystem::ShowInterstitialAd(results, nullptr);
    EXPECT_EQ(interstitial->Names(), std::vector<std::string>{"OnAdShowingError"});
    // Three shows give three questions in call order, so the show without a listener is put to the
    // policy as well. The rewarded question carries its provider's name, while the interstitial
    // ones carry an empty name.
    EXPECT_EQ(host->policy->asked,
              (std::vector<std::string>{"ExtraLife/IronSourceSdk", "Results/", "Results/"}));
    Frames(10);
    EXPECT_EQ(SdkCalls("showRewardedVideo") + SdkCalls("showInterstitial"), 0);
    EXPECT_EQ(host->interstitial->Count("OnAdShowingError"), 0) << "the host hears nothing of a refusal";

    host->policy->allowShows = true;
    // No new load comes before this show, so reaching OnAdClosed proves that the refusals did not
    // use up the ad. The host's own listener hears the event although the show itself has none.
    OQAdSystem::ShowInterstitialAd(results, nullptr);
    EXPECT_TRUE(FramesUntil([this] { return host->interstitial->Count("OnAdClosed") == 1; }))
        << "the refused interstitial stayed loaded";
}

}  // namespace
}  // namespace ads::testing
