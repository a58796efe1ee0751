#pragma once
// Turns rewarded lifecycle events into calls on the host's analytics sink. It stamps the
// provider in use and the placement type into the shared data first, so the listeners after
// it see the stamp too. Main thread only, like every listener call.

#include <memory>
#include <utility>

#include "ads/analytics/OncePerOpportunity.h"
#include "ads/contracts/IAdsAnalyticsProvider.h"
#include "ads/contracts/IOQRewardedAdLifecycleListener.h"
#include "ads/state/RewardedAdStateContext.h"

namespace ads {

class RewardedAdAnalyticsListener : public IOQRewardedAdLifecycleListener {
public:
    RewardedAdAnalyticsListener(std::shared_ptr<IAdsAnalyticsProvider> analyticsProvider,
                                std::shared_ptr<RewardedAdStateContext> context)
        : _analyticsProvider(std::move(analyticsProvider)), _context(std::move(context)) {}

    void OnAdLoadingAvailable(const void*, RawAdDataPtr) override {}
    void OnAdRequest(const void*, RawAdDataPtr data) override;
    void OnAdLoading(const void*, RawAdDataPtr) override {}
    void OnAdLoaded(const void*, RawAdDataPtr data) override;
    void OnAdLoadingError(const void*, RawAdDataPtr data) override;
    void OnAdWillAppear(const void*, RawAdDataPtr) override {}
    void OnAdShow(const void*, RawAdDataPtr) override {}
    void OnAdShowingError(const void*, RawAdDataPtr data) override;
    void OnAdClicked(const void*, RawAdDataPtr data) override;
    void OnAdImpression(const void*, RawAdDataPtr data) override;
    void OnAdClosed(const void*, RawAdDataPtr data) override;
    void OnUserEarnedRewardFromAd(const void*, RawAdDataPtr) override {}
    void OnAdUseFallback(const void*, RawAdDataPtr data) override;

private:
    void UpdateContext(RawAdData& data);

    std::shared_ptr<IAdsAnalyticsProvider> _analyticsProvider;
    std::shared_ptr<RewardedAdStateContext> _context;
    OncePerOpportunity _lastOpportunityIdImpression;
    OncePerOpportunity _lastOpportunityIdClicked;
    OncePerOpportunity _lastOpportunityIdClosed;
};

}  // namespace ads
