#include "ads/analytics/OQAdImpressionTracker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsTestFixture.h"
#include "ads/interstitial/OQInterstitialAdWrapper.h"
#include "ads/ironsource/IronSourceAgent.h"
#include "ads/ironsource/IronSourceInterstitialAdProvider.h"
#include "ads/ironsource/IronSourceRewardedAdProvider.h"
#include "ads/rewarded/OQRewardedAdWrapper.h"
#include "engine/bridge/NativeBridge.h"

namespace ads::testing {
namespace {

using sdk::LoadAnswer;
using sdk::MediationFormat;
using sdk::MediationSdk;

class ImpressionTest : public AdsTest {
protected:
    void Start() {
        sdk::MediationSdkOptions options;
        options.defaultLoad = LoadAnswer::Fill(2);
        StartSdk(options);
        // The providers and wrappers are built only after the adapter has reported its completion.
        ASSERT_TRUE(FramesUntil([this] { return initializations == 1; }));
        auto group = std::make_shared<RewardedAdProviderGroup>(std::make_shared<IronSourceRewardedAdProvider>(), nullptr);
        // The unit id goes into the Android place, the one AdId() returns on every platform and
        // the tracker compares with.
        rewarded = std::make_unique<OQRewardedAdWrapper>(
            std::make_shared<AdConfig>("", "rewarded-auction", AdConfig::AdPlacementType::Rewarded), rewardedHost,
            analytics, group, std::make_shared<HostPolicy>(), false);
        interstitial = std::make_unique<OQInterstitialAdWrapper>(
            std::make_shared<AdConfig>("", "interstitial-auction", AdConfig::AdPlacementType::Interstitial),
            interstitialHost, analytics, std::make_shared<IronSourceInterstitialAdProvider>());
    }

    // Touches no fixture member, so the network thread can call it without the test object.
    static void ReportImpression(const std::string& auctionId) {
        // The auctionId is what ends up compared with the configured unit id. The adUnit text
        // comes back as the impression's AdFormat, by which the last test knows its own
        // impressions.
        nlohmann::json payload = {{"impression", {{"auctionId", auctionId}, {"adUnit", "network-thread"}}}};
        engine::NativeBridge::CallStaticMethod(std::string(IronSourceAgent::ListenerClassName), "onEvent",
                                               {std::string("onImpressionDataReady"), payload.dump()});
    }

    std::shared_ptr<RecordingListener> rewardedHost = std::make_shared<RecordingListener>();
    std::shared_ptr<RecordingInterstitialListener> interstitialHost = std::make_shared<RecordingInterstitialListener>();
    // Both wrappers log here, so a count is the total over the two formats.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<OQRewardedAdWrapper> rewarded;
    std::unique_ptr<OQInterstitialAdWrapper> interstitial;
};

TEST_F(ImpressionTest, TheConfiguredUnitDecidesWhichFormatRaisesIt) {
    Start();
    auto location = std::make_shared<AdLocationConfig>("Revive", AdConfig::AdPlacementType::Rewarded);
    // Loading gives the rewarded context its location and opportunity id, which the tracker then
    // writes into the impression.
    rewarded->LoadAd(location);
    ReportImpression("rewarded-auction");
    ReportImpression("interstitial-auction");
    // Matches neither configured unit, so both trackers drop it and each host count stays at 1.
    ReportImpression("someone-elses-unit");
    Frames(1);
    ASSERT_EQ(rewardedHost->Count("OnAdImpression"), 1);
    ASSERT_EQ(interstitialHost->Count("OnAdImpression"), 1);
    const RawAdData& impression = *rewardedHost->Last("OnAdImpression")->data;
    EXPECT_EQ(impression.Context().Location(), "Revive");
    EXPECT_EQ(impression.Context().OpportunityId, rewarded->Context().OpportunityId());
    // The interstitial machine has made no opportunity id yet, and an absent id equals the
    // analytics listener's initial one: only the rewarded impression is logged.
    EXPECT_EQ(analytics->Count("LogAdImpressionThreadUnsafe"), 1);
}

TEST_F(ImpressionTest, ImpressionsOfOneOpportunityAreLoggedOnce) {
    Start();
    rewarded->LoadAd(std::make_shared<AdLocationConfig>("Revive", AdConfig::AdPlacementType::Rewarded));
    ReportImpression("rewarded-auction");
    ReportImpression("rewarded-auction");
    Frames(1);
    // The host hears both, since the repeat is dropped only in the analytics listener: the two
    // impressions carry the same opportunity id.
    EXPECT_EQ(rewardedHost->Count("OnAdImpression"), 2);
    EXPECT_EQ(analytics->Count("LogAdImpressionThreadUnsafe"), 1);
}

// The impression path runs on other threads while the main thread loads, shows, swaps
// locations and listeners. Built with TESSALY_TSAN this must run clean.
TEST_F(ImpressionTest, ImpressionsFromOtherThreadsWhileTheMainThreadReconfigures) {
    Start();
    constexpr int kReported = 400;
    std::atomic<bool> go{false};
    std::thread network([&go] {
        while (!go.load()) {
            std::this_thread::yield();
        }
        for (int i = 0; i < kReported; ++i) {
            // Even numbers go to rewarded and odd ones to interstitial, 200 each of the 400.
            ReportImpression(i % 2 == 0 ? "rewarded-auction" : "interstitial-auction");
        }
    });
    std::vector<std::shared_ptr<AdLocationConfig>> locations{
        std::make_shared<AdLocationConfig>("Revive", AdConfig::AdPlacementType::Rewarded),
        std::make_shared<AdLocationConfig>("DoubleCoins", AdConfig::AdPlacementType::Rewarded)};
    // Both formats serve a location before the first impression can arrive.
    rewarded->LoadAd(locations[0]);
    interstitial->LoadAd(locations[0]);
    go = true;
    // The location changes on each frame. Rewarded shows on every third frame and loads on the
    // others, and every tenth frame forces a reload: 40 shows, 80 loads and 12 reloads in 120
    // frames.
    for (int frame = 0; frame < 120; ++frame) {
        const auto& location = locations[frame % 2];
        auto show = std::make_shared<RecordingListener>();
        if (frame % 3 == 0) {
            rewarded->ShowAd(location, show);
        } else {
            rewarded->LoadAd(location);
        }
        interstitial->LoadAd(location);
        interstitial->ShowAd(location, std::make_shared<RecordingInterstitialListener>());
        // One per frame, which gives the lower bound of 120 checked at the end.
        MediationSdk::RaiseImpression(MediationFormat::RewardedVideo);
        if (frame % 10 == 0) {
            rewarded->ForceReloadAd();
        }
        Frames(1);
    }
    // Joining first makes sure all 400 were reported; the two frames after it let the last ones
    // reach the listeners before anything is counted.
    network.join();
    Frames(2);
    int fromNetworkThread = 0;
    int fromSdkWorker = 0;
    auto tally = [&](const std::vector<Heard>& heard) {
        for (const Heard& h : heard) {
            if (h.callback != "OnAdImpression") {
                continue;
            }
            bool ours = h.data->Info().AdFormat == "network-thread";
            fromNetworkThread += ours ? 1 : 0;
            fromSdkWorker += ours ? 0 : 1;
            // Holds because both formats had loaded a location before go was set, and the tracker
            // stamps the current one into each impression.
            EXPECT_NE(h.data->Context().AdLocationConfig, nullptr);
        }
    };
    tally(rewardedHost->heard);
    tally(interstitialHost->heard);
    // An exact count: each reported impression names one of the two configured units, so it must
    // be heard once, by one format.
    EXPECT_EQ(fromNetworkThread, kReported);
    EXPECT_GE(fromSdkWorker, 120) << "the scripted impressions, plus those of the shows";
}

}  // namespace
}  // namespace ads::testing
