/*
 * Declares one logging call per kind of ad event. Each receives the event's shared record, which
 * other subscribers may also write to, so an implementation that keeps the pointer can see later
 * changes.
 */
#pragma once
// The host's analytics sink for ad events.

#include "ads/data/RawAdData.h"

namespace ads {

class IAdsAnalyticsProvider {
public:
    virtual ~IAdsAnalyticsProvider() = default;
    virtual void LogAdRequest(RawAdDataPtr rawAdData) = 0;
    virtual void LogAdCacheCompleted(RawAdDataPtr rawAdData) = 0;
    virtual void LogAdImpressionThreadUnsafe(RawAdDataPtr rawAdData) = 0;
    virtual void LogAdClicked(RawAdDataPtr rawAdData) = 0;
    virtual void LogAdClosed(RawAdDataPtr rawAdData) = 0;
    virtual void LogAdFallback(RawAdDataPtr rawAdData) = 0;
    virtual void LogAdError(RawAdDataPtr rawAdData) = 0;
};

}  // namespace ads
