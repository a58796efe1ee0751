#pragma once
// The frequency-cap counters of a location, kept in the preferences: the window start (UTC
// Unix milliseconds as decimal text, portable across time zones and platforms) and the shows
// counted in it. Every write is saved at once. Time comes from the engine's wall clock.

#include <chrono>
#include <memory>
#include <string_view>

#include "ads/config/AdLocationConfig.h"
#include "ads/remote/AdsData.h"

namespace ads {

class AdDynamicPropertiesDAO {
public:
    static constexpr std::string_view DateTimeAdStartedCountingKey = "ZTCore_Ads_DateTimeAdStartedCountingKey_";
    static constexpr std::string_view SessionCountInFrequencyCapKey = "ZTCore_Ads_SessionCountInFrequencyCapKey_";

    // Without a stored start the window counts as long elapsed.
    static std::chrono::milliseconds GetTimeSpanAdStartedCounting(const AdsData& config);
    static int GetAvailableAdWatchCount(const AdsData& config);
    // After a show: a new window with count 1 when the old one has elapsed, else one more.
    static void UpdateAdDynamicProperties(const AdsData& config);
    static void SetDateTimeStartedCounting(const AdsData& config);
    static void ResetFrequencyCapSessionCount(const AdsData& config);
    static void UpdateFrequencyCapSessionCount(const AdsData& config);

    // The location forms answer nothing.
    static std::chrono::milliseconds GetTimeSpanAdStartedCounting(const AdLocationConfig&) { return {}; }
    static int GetAvailableAdWatchCount(const AdLocationConfig&) { return 0; }
    static void UpdateAdDynamicProperties(const AdLocationConfig&) {}

    static bool WindowElapsed(const AdsData& config);
};

}  // namespace ads
