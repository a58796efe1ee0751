#pragma once
// Default events of the ad lifecycle, each built from one ad parameter record.

#include "analytics/events/DefaultAnalyticsEvent.h"
#include "analytics/events/EventParameterRecords.h"

namespace analytics {

class AdAnalyticsEvent : public DefaultAnalyticsEvent {
protected:
    // `withRevenue` adds the publisher revenue and its precision.
    AdAnalyticsEvent(const char* name, DefaultEventsTypes kind, const AdParameters& parameters, bool withRevenue);
};

class AdRequestEvent : public AdAnalyticsEvent {
public:
    explicit AdRequestEvent(const AdParameters& p)
        : AdAnalyticsEvent("ad_request", DefaultEventsTypes::AdRequestEvent, p, false) {}
};

class AdCacheCompletedEvent : public AdAnalyticsEvent {
public:
    // An absent network is written as the empty text here only.
    explicit AdCacheCompletedEvent(const AdParameters& p);
};

class AdImpressionEvent : public AdAnalyticsEvent {
public:
    explicit AdImpressionEvent(const AdParameters& p)
        : AdAnalyticsEvent("ad_impression", DefaultEventsTypes::AdImpressionEvent, p, true) {}
};

class AdClickedEvent : public AdAnalyticsEvent {
public:
    explicit AdClickedEvent(const AdParameters& p)
        : AdAnalyticsEvent("ad_clicked", DefaultEventsTypes::AdClickedEvent, p, false) {}
};

class AdClosedEvent : public AdAnalyticsEvent {
public:
    explicit AdClosedEvent(const AdParameters& p)
        : AdAnalyticsEvent("ad_closed", DefaultEventsTypes::AdClosedEvent, p, true) {}
};

class AdFallbackEvent : public AdAnalyticsEvent {
public:
    explicit AdFallbackEvent(const AdParameters& p)
        : AdAnalyticsEvent("ad_fallback", DefaultEventsTypes::AdFallbackEvent, p, false) {}
};

}  // namespace analytics
