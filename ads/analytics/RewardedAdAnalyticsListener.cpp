/*
 * Passes rewarded events on to the analytics sink, stamping the data first except for the two
 * error events. Clicks, impressions and closes are checked against the last opportunity id of
 * their own kind, and a repeat is dropped before its data is touched.
 */
#include "ads/analytics/RewardedAdAnalyticsListener.h"

namespace ads {

void RewardedAdAnalyticsListener::UpdateContext(RawAdData& data) {
    // Asked for at each event, so the name follows whichever provider the context has at that
    // moment.
    data.Context().ProviderName = _context->AdProvider().Name();
    data.Context().AdPlacementType = AdConfig::AdPlacementType::Rewarded;
}

void RewardedAdAnalyticsListener::OnAdRequest(const void*, RawAdDataPtr data) {
    UpdateContext(*data);
    _analyticsProvider->LogAdRequest(data);
}

void RewardedAdAnalyticsListener::OnAdLoaded(const void*, RawAdDataPtr data) {
    UpdateContext(*data);
    _analyticsProvider->LogAdCacheCompleted(data);
}

void RewardedAdAnalyticsListener::OnAdLoadingError(const void*, RawAdDataPtr data) {
    // Sent on as it came, so the provider name and type are whatever the sender set.
    _analyticsProvider->LogAdError(data);
}

void RewardedAdAnalyticsListener::OnAdShowingError(const void*, RawAdDataPtr data) {
    _analyticsProvider->LogAdError(data);
}

void RewardedAdAnalyticsListener::OnAdClicked(const void*, RawAdDataPtr data) {
    if (!_lastOpportunityIdClicked.TryTake(data->Context().OpportunityId)) {
        return;
    }
    UpdateContext(*data);
    _analyticsProvider->LogAdClicked(data);
}

void RewardedAdAnalyticsListener::OnAdImpression(const void*, RawAdDataPtr data) {
    // The gate starts with an absent id, so an impression without an id is not logged until one
    // with an id has come between.
    if (!_lastOpportunityIdImpression.TryTake(data->Context().OpportunityId)) {
        return;
    }
    UpdateContext(*data);
    _analyticsProvider->LogAdImpressionThreadUnsafe(data);
}

void RewardedAdAnalyticsListener::OnAdClosed(const void*, RawAdDataPtr data) {
    if (!_lastOpportunityIdClosed.TryTake(data->Context().OpportunityId)) {
        return;
    }
    UpdateContext(*data);
    _analyticsProvider->LogAdClosed(data);
}

void RewardedAdAnalyticsListener::OnAdUseFallback(const void*, RawAdDataPtr data) {
    // No gate here: each fallback is logged, even a second one in the same opportunity.
    UpdateContext(*data);
    _analyticsProvider->LogAdFallback(data);
}

}  // namespace ads
