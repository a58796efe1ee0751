/*
 * The logging handlers stamp the provider name and placement type into the event data and then
 * pass that same data to the analytics sink, so the stamp has to come first. Clicks, impressions
 * and closes must pass a once-per-opportunity gate before that; requests and loads have none and
 * are logged each time.
 */
#include "ads/analytics/InterstitialAdAnalyticsListener.h"

namespace ads {

void InterstitialAdAnalyticsListener::UpdateContext(RawAdData& data) {
    data.Context().ProviderName = _adProviderName;
    data.Context().AdPlacementType = AdConfig::AdPlacementType::Interstitial;
}

void InterstitialAdAnalyticsListener::OnAdRequest(const void*, RawAdDataPtr data) {
    UpdateContext(*data);
    _analyticsProvider->LogAdRequest(data);
}

void InterstitialAdAnalyticsListener::OnAdLoaded(const void*, RawAdDataPtr data) {
    UpdateContext(*data);
    _analyticsProvider->LogAdCacheCompleted(data);
}

void InterstitialAdAnalyticsListener::OnAdClicked(const void*, RawAdDataPtr data) {
    // TryTake remembers the id as it tests it, so it may be asked only once per event. A repeat
    // leaves before the data is touched.
    if (!_lastOpportunityIdClicked.TryTake(data->Context().OpportunityId)) {
        return;
    }
    UpdateContext(*data);
    _analyticsProvider->LogAdClicked(data);
}

void InterstitialAdAnalyticsListener::OnAdImpression(const void*, RawAdDataPtr data) {
    if (!_lastOpportunityIdImpression.TryTake(data->Context().OpportunityId)) {
        return;
    }
    UpdateContext(*data);
    _analyticsProvider->LogAdImpressionThreadUnsafe(data);
}

void InterstitialAdAnalyticsListener::OnAdClosed(const void*, RawAdDataPtr data) {
    if (!_lastOpportunityIdClosed.TryTake(data->Context().OpportunityId)) {
        return;
    }
    UpdateContext(*data);
    _analyticsProvider->LogAdClosed(data);
}

}  // namespace ads
