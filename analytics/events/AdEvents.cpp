/*
 * Writes the parameters of the ad events from one record. The base constructor writes seven shared
 * values, or nine with revenue, and a derived event can then correct a value by setting its key
 * again.
 */
#include "analytics/events/AdEvents.h"

#include "analytics/AnalyticsExtensions.h"

namespace analytics {

AdAnalyticsEvent::AdAnalyticsEvent(const char* name, DefaultEventsTypes kind, const AdParameters& p, bool withRevenue)
    : DefaultAnalyticsEvent(name, kind) {
    Set(AdParameters::OPPORTUNITY_ID_KEY, p.OpportunityId);
    Set(AdParameters::LOCATION_KEY, p.Location);
    Set(AdParameters::AD_TYPE_KEY, p.AdType);
    Set(AdParameters::AD_PROVIDER_KEY, p.AdProviderName);
    Set(AdParameters::AD_NETWORK_KEY, p.AdNetwork);
    if (withRevenue) {
        Set(AdParameters::PUBLISHER_REVENUE_KEY, AnalyticsExtensions::DoubleToParameterString(p.PublisherRevenue));
        Set(AdParameters::PRECISION_KEY, p.Precision);
    }
    Set(AdParameters::LATENCY_MILLIS_KEY, AnalyticsExtensions::LongToParameterString(p.LatencyMillis));
    Set(AdParameters::CREATIVE_ID_KEY, p.CreativeId);
}

AdCacheCompletedEvent::AdCacheCompletedEvent(const AdParameters& p)
    : AdAnalyticsEvent("ad_cache_completed", DefaultEventsTypes::AdCacheCompletedEvent, p, false) {
    // Runs after the base constructor, so this write replaces the network set there, and an absent
    // one becomes "".
    Set(AdParameters::AD_NETWORK_KEY, p.AdNetwork.value_or(""));
}

}  // namespace analytics
