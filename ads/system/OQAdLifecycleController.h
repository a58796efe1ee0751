#pragma once
// Built by the ad service once the mediation SDK is ready: owns the rewarded and the
// interstitial wrapper and asks the host's policy before every load and show.
//
// A location of an unknown placement type is refused with a logged error instead of an error
// thrown out of the caller's frame; a refused interstitial show still answers the listener
// with a showing error when the caller passed one.

#include <memory>

#include "ads/config/AdConfig.h"
#include "ads/config/AdLocationConfig.h"
#include "ads/contracts/IAdsAnalyticsProvider.h"
#include "ads/contracts/IInterstitialAdProvider.h"
#include "ads/contracts/IOQAdLifecycleDelegate.h"
#include "ads/contracts/IOQInterstitialAdLifecycleListener.h"
#include "ads/contracts/IOQRewardedAdLifecycleListener.h"
#include "ads/interstitial/OQInterstitialAdWrapper.h"
#include "ads/rewarded/OQRewardedAdWrapper.h"
#include "ads/state/RewardedAdProviderGroup.h"

namespace ads {

class OQAdLifecycleController {
public:
    OQAdLifecycleController(std::shared_ptr<IOQAdLifecycleDelegate> lifecycleDelegate,
                            std::shared_ptr<AdConfig> rewardedAdConfig, std::shared_ptr<AdConfig> interstitialAdConfig,
                            std::shared_ptr<IOQRewardedAdLifecycleListener> rewardedAdsListener,
                            std::shared_ptr<IOQInterstitialAdLifecycleListener> interstitialAdsListener,
                            std::shared_ptr<IAdsAnalyticsProvider> adsAnalyticsProvider,
                            std::shared_ptr<RewardedAdProviderGroup> rewardedAdProviderGroup,
                            std::shared_ptr<IInterstitialAdProvider> interstitialAdProvider,
                            bool rewardedAdAvailabilityModeOn);
    OQAdLifecycleController(const OQAdLifecycleController&) = delete;
    OQAdLifecycleController& operator=(const OQAdLifecycleController&) = delete;

    void LoadAd(const std::shared_ptr<AdLocationConfig>& locationConfig);
    void ShowAd(const std::shared_ptr<AdLocationConfig>& locationConfig,
                std::shared_ptr<IOQRewardedAdLifecycleListener> listener);
    void ShowAd(const std::shared_ptr<AdLocationConfig>& locationConfig,
                std::shared_ptr<IOQInterstitialAdLifecycleListener> listener);
    void ForceReloadAd() { _oqRewardedAdWrapper->ForceReloadAd(); }

    OQRewardedAdWrapper& RewardedWrapper() { return *_oqRewardedAdWrapper; }
    OQInterstitialAdWrapper& InterstitialWrapper() { return *_oqInterstitialAdWrapper; }

private:
    std::shared_ptr<IOQAdLifecycleDelegate> _lifecycleDelegate;
    std::unique_ptr<OQRewardedAdWrapper> _oqRewardedAdWrapper;
    std::unique_ptr<OQInterstitialAdWrapper> _oqInterstitialAdWrapper;
};

}  // namespace ads
