#pragma once
// The game's sink for the ad framework's analytics listeners: each step of an ad's life
// becomes one of the analytics library's ad events, or the game's "ad_error", and is sent.

#include "ads/contracts/IAdsAnalyticsProvider.h"

namespace game {

class AdAnalyticsProvider : public ads::IAdsAnalyticsProvider {
public:
    void LogAdRequest(ads::RawAdDataPtr rawAdData) override;
    void LogAdCacheCompleted(ads::RawAdDataPtr rawAdData) override;
    void LogAdImpressionThreadUnsafe(ads::RawAdDataPtr rawAdData) override;
    void LogAdClicked(ads::RawAdDataPtr rawAdData) override;
    void LogAdClosed(ads::RawAdDataPtr rawAdData) override;
    void LogAdFallback(ads::RawAdDataPtr) override {}
    void LogAdError(ads::RawAdDataPtr rawAdData) override;
};

}  // namespace game
