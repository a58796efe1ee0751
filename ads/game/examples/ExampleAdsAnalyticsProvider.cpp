/*
 * Writes an analytics step to the console as its name, a dash and the ad data's text, left empty
 * for null data.
 */
#include "ads/game/examples/ExampleAdsAnalyticsProvider.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void ExampleAdsAnalyticsProvider::Line(const char* step, const ads::RawAdDataPtr& rawAdData) {
    std::string data = rawAdData != nullptr ? rawAdData->ToString() : std::string();
    engine::Log::Info(std::string(step) + " - " + data, "ExampleAdsAnalyticsProvider");
}

}  // namespace game
