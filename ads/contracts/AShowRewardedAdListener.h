#pragma once
// Base of per-show rewarded listeners: every callback does nothing except the reward, which
// each listener must say what to do with.

#include "ads/contracts/IOQRewardedAdLifecycleListener.h"

namespace ads {

class AShowRewardedAdListener : public IOQRewardedAdLifecycleListener {
public:
    void OnAdLoadingAvailable(const void*, RawAdDataPtr) override {}
    void OnAdRequest(const void*, RawAdDataPtr) override {}
    void OnAdLoading(const void*, RawAdDataPtr) override {}
    void OnAdLoaded(const void*, RawAdDataPtr) override {}
    void OnAdLoadingError(const void*, RawAdDataPtr) override {}
    void OnAdWillAppear(const void*, RawAdDataPtr) override {}
    void OnAdShow(const void*, RawAdDataPtr) override {}
    void OnAdShowingError(const void*, RawAdDataPtr) override {}
    void OnAdClicked(const void*, RawAdDataPtr) override {}
    void OnUserEarnedRewardFromAd(const void* sender, RawAdDataPtr rawAdData) override = 0;
    void OnAdImpression(const void*, RawAdDataPtr) override {}
    void OnAdClosed(const void*, RawAdDataPtr) override {}
    void OnAdUseFallback(const void*, RawAdDataPtr) override {}
};

}  // namespace ads
