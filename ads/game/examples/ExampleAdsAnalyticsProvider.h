/*
 * Passes the framework's analytics calls to one static helper, with a fixed step name for each
 * call. It keeps no state, so a line depends only on the step and its data.
 */
#pragma once
// The ad test scenes' analytics sink: one console line per step.

#include "ads/contracts/IAdsAnalyticsProvider.h"

namespace game {

class ExampleAdsAnalyticsProvider : public ads::IAdsAnalyticsProvider {
public:
    void LogAdRequest(ads::RawAdDataPtr rawAdData) override { Line("LogAdRequest", rawAdData); }
    void LogAdCacheCompleted(ads::RawAdDataPtr rawAdData) override { Line("LogAdCacheCompleted", rawAdData); }
    // The label is shorter than the method name: look for "LogAdImpression" in the console.
    void LogAdImpressionThreadUnsafe(ads::RawAdDataPtr rawAdData) override { Line("LogAdImpression", rawAdData); }
    void LogAdClicked(ads::RawAdDataPtr rawAdData) override { Line("LogAdClicked", rawAdData); }
    void LogAdClosed(ads::RawAdDataPtr rawAdData) override { Line("LogAdClosed", rawAdData); }
    void LogAdFallback(ads::RawAdDataPtr rawAdData) override { Line("LogAdFallback", rawAdData); }
    void LogAdError(ads::RawAdDataPtr rawAdData) override { Line("LogAdError", rawAdData); }

private:
    static void Line(const char* step, const ads::RawAdDataPtr& rawAdData);
};

}  // namespace game
