#pragma once
// Turns a show request that came before the ad into a load followed by the show: the loaded
// event shows, a load error or the show's start ends the flow.

#include <functional>
#include <utility>

#include "ads/contracts/IOQRewardedAdLifecycleListener.h"
#include "foundation/ActionExtensions.h"

namespace ads {

class RewardedAdLoadToShowListener : public IOQRewardedAdLifecycleListener {
public:
    RewardedAdLoadToShowListener(std::function<void()> onAdLoaded, std::function<void()> loadFlowFinished)
        : _onAdLoaded(std::move(onAdLoaded)), _loadFlowFinished(std::move(loadFlowFinished)) {}

    void OnAdLoaded(const void*, RawAdDataPtr) override { foundation::ActionExtensions::Fire(_onAdLoaded); }
    void OnAdLoadingError(const void*, RawAdDataPtr) override { foundation::ActionExtensions::Fire(_loadFlowFinished); }
    void OnAdWillAppear(const void*, RawAdDataPtr) override { foundation::ActionExtensions::Fire(_loadFlowFinished); }

    void OnAdLoadingAvailable(const void*, RawAdDataPtr) override {}
    void OnAdRequest(const void*, RawAdDataPtr) override {}
    void OnAdLoading(const void*, RawAdDataPtr) override {}
    void OnAdShow(const void*, RawAdDataPtr) override {}
    void OnAdShowingError(const void*, RawAdDataPtr) override {}
    void OnAdClicked(const void*, RawAdDataPtr) override {}
    void OnAdImpression(const void*, RawAdDataPtr) override {}
    void OnAdClosed(const void*, RawAdDataPtr) override {}
    void OnUserEarnedRewardFromAd(const void*, RawAdDataPtr) override {}
    void OnAdUseFallback(const void*, RawAdDataPtr) override {}

private:
    std::function<void()> _onAdLoaded;
    std::function<void()> _loadFlowFinished;
};

}  // namespace ads
