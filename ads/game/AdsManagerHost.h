#pragma once
// The ads manager's part that the ad framework holds: host delegate, lifecycle policy and the
// host listener of both formats. It paces interstitials (at most one per configured number of
// minutes), pauses the game's audio while an ad is on screen and keeps one interstitial
// location loaded. The time scale is saved at a show and put back at its close or showing
// error, never changed.
//
// A plain object shared with the framework, which keeps it for as long as the ad service
// lives; the scene component AdsManager builds it and gives it its authored values.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ads/config/AdLocationConfig.h"
#include "ads/config/BasicAdInitializationStrategy.h"
#include "ads/contracts/IOQAdSystemDelegate.h"
#include "ads/ironsource/IronSourceSdkInitConfig.h"
#include "ads/state/RewardedAdProviderGroup.h"

namespace game {

class AdsManagerHost : public ads::IOQAdSystemDelegate,
                       public ads::IOQAdLifecycleDelegate,
                       public ads::IOQInterstitialAdLifecycleListener,
                       public ads::IOQRewardedAdLifecycleListener,
                       public std::enable_shared_from_this<AdsManagerHost> {
public:
    struct Authored {
        std::shared_ptr<ads::IronSourceSdkInitConfig> adsConfig;
        std::shared_ptr<ads::BasicAdInitializationStrategy> initializationStrategy;
        std::shared_ptr<ads::AdLocationConfig> reloadableInterstitial;
        float minutesBetweenInterstitials = 0.0f;
    };

    AdsManagerHost(Authored authored, const std::string& userId);

    // IOQAdSystemDelegate
    std::shared_ptr<ads::IOQAdLifecycleDelegate> AdLifecycleDelegate() override { return shared_from_this(); }
    std::shared_ptr<ads::IOQInterstitialAdLifecycleListener> InterstitialAdLifecycleListener() override {
        return shared_from_this();
    }
    std::shared_ptr<ads::IOQRewardedAdLifecycleListener> RewardedAdLifecycleListener() override {
        return shared_from_this();
    }
    std::shared_ptr<ads::IAdsAnalyticsProvider> AnalyticsProvider() override { return _analyticsProvider; }
    std::shared_ptr<ads::IOQMediatorAdapter> MediatorAdapter() override { return _mediatorAdapter; }
    std::shared_ptr<ads::RewardedAdProviderGroup> RewardedAdProviderGroup() override { return _rewardedAdProviderGroup; }
    std::shared_ptr<ads::IInterstitialAdProvider> InterstitialAdProvider() override { return _interstitialAdProvider; }
    std::shared_ptr<ads::IAdInitializationStrategy> InitializationStrategy() override {
        return _authored.initializationStrategy;
    }
    void InitializationFinished(bool success) override;
    std::string GetAdsRemoteConfigs() override { return ""; }
    ads::OQAdLogLevel GetEnvironmentLogLevel() override;

    // IOQAdLifecycleDelegate
    bool CanLoadAd(const std::shared_ptr<ads::AdLocationConfig>&) override { return true; }
    bool CanShowAd(const std::shared_ptr<ads::AdLocationConfig>& adLocationConfig,
                   const std::string& adProviderName) override;
    std::pair<bool, std::string> ForceProvider() override { return {false, ""}; }

    // Both listeners
    void OnAdLoadingAvailable(const void*, ads::RawAdDataPtr) override {}
    void OnAdRequest(const void*, ads::RawAdDataPtr) override {}
    void OnAdLoading(const void*, ads::RawAdDataPtr) override {}
    void OnAdLoaded(const void*, ads::RawAdDataPtr) override {}
    void OnAdLoadingError(const void*, ads::RawAdDataPtr) override {}
    void OnAdWillAppear(const void*, ads::RawAdDataPtr) override {}
    void OnAdShow(const void* sender, ads::RawAdDataPtr rawAdData) override;
    void OnAdShowingError(const void* sender, ads::RawAdDataPtr rawAdData) override;
    void OnAdClicked(const void*, ads::RawAdDataPtr) override {}
    void OnAdImpression(const void*, ads::RawAdDataPtr) override {}
    void OnAdClosed(const void* sender, ads::RawAdDataPtr rawAdData) override;
    void OnUserEarnedRewardFromAd(const void*, ads::RawAdDataPtr) override {}
    void OnAdUseFallback(const void*, ads::RawAdDataPtr) override {}

    std::chrono::system_clock::time_point NextInterstitialAllowed() const { return _nextInterstitialAllowed; }

private:
    void RestorePauseState();

    Authored _authored;
    std::shared_ptr<ads::IAdsAnalyticsProvider> _analyticsProvider;
    std::shared_ptr<ads::IInterstitialAdProvider> _interstitialAdProvider;
    std::shared_ptr<ads::IOQMediatorAdapter> _mediatorAdapter;
    std::shared_ptr<ads::RewardedAdProviderGroup> _rewardedAdProviderGroup;
    std::chrono::system_clock::time_point _nextInterstitialAllowed = std::chrono::system_clock::time_point::min();
    std::optional<bool> _previousAudioListenerState;
    std::optional<float> _previousTimescale;
};

}  // namespace game
