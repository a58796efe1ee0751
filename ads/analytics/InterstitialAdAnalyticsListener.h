/*
 * Requests, loads, clicks, impressions and closes are stamped and logged, both error events go to
 * the sink as they came, and the other callbacks do nothing. Repeats are filtered by one gate per
 * event kind, so a logged click does not use up the impression or the close of the same
 * opportunity.
 */
#pragma once
// Turns interstitial lifecycle events into calls on the host's analytics sink, stamping the
// provider's name (read once, when the wrapper was built) and the placement type.

#include <memory>
#include <string>
#include <utility>

#include "ads/analytics/OncePerOpportunity.h"
#include "ads/contracts/IAdsAnalyticsProvider.h"
#include "ads/contracts/IOQInterstitialAdLifecycleListener.h"

namespace ads {

class InterstitialAdAnalyticsListener : public IOQInterstitialAdLifecycleListener {
public:
    // The name stays fixed for the listener's life, unlike in the rewarded listener, which asks
    // its context at each event.
    InterstitialAdAnalyticsListener(std::shared_ptr<IAdsAnalyticsProvider> analyticsProvider, std::string adProviderName)
        : _analyticsProvider(std::move(analyticsProvider)), _adProviderName(std::move(adProviderName)) {}

    void OnAdLoadingAvailable(const void*, RawAdDataPtr) override {}
    void OnAdRequest(const void*, RawAdDataPtr data) override;
    void OnAdLoading(const void*, RawAdDataPtr) override {}
    void OnAdLoaded(const void*, RawAdDataPtr data) override;
    // No stamping for errors: provider name and placement type stay as the sender left them.
    void OnAdLoadingError(const void*, RawAdDataPtr data) override { _analyticsProvider->LogAdError(data); }
    void OnAdWillAppear(const void*, RawAdDataPtr) override {}
    void OnAdShow(const void*, RawAdDataPtr) override {}
    void OnAdShowingError(const void*, RawAdDataPtr data) override { _analyticsProvider->LogAdError(data); }
    void OnAdClicked(const void*, RawAdDataPtr data) override;
    void OnAdImpression(const void*, RawAdDataPtr data) override;
    void OnAdClosed(const void*, RawAdDataPtr data) override;

private:
    void UpdateContext(RawAdData& data);

    std::shared_ptr<IAdsAnalyticsProvider> _analyticsProvider;
    std::string _adProviderName;
    // A gate compares only with the last id it took, so impressions with the ids A, B, A are
    // logged three times.
    OncePerOpportunity _lastOpportunityIdImpression;
    OncePerOpportunity _lastOpportunityIdClicked;
    OncePerOpportunity _lastOpportunityIdClosed;
};

}  // namespace ads
