#pragma once
// What a show gets before the ad network is ready, or before the ad system exists: one
// showing error, at once, so a caller waiting for its listener's outcome is released.

#include <memory>
#include <string_view>

#include "ads/config/AdConfig.h"
#include "ads/config/AdLocationConfig.h"
#include "ads/data/RawAdData.h"
#include "ads/utils/OQAdLogger.h"

namespace ads {

template <class Listener>
void AnswerNotReady(const void* sender, const std::shared_ptr<AdLocationConfig>& location,
                    const std::shared_ptr<AdConfig>& config, const std::shared_ptr<Listener>& listener) {
    constexpr std::string_view message = "Ad can't be shown before the ad system is initialized";
    OQAdLogger::LogAd(OQAdLogType::Exception,
                      std::string(message) + ": " + (location != nullptr ? location->Location() : std::string()),
                      "AdService");
    if (listener == nullptr) {
        return;
    }
    auto data = std::make_shared<RawAdData>();
    data->Context().AdLocationConfig = location;
    data->Context().AdPlacementType = config != nullptr ? config->AdType() : AdConfig::AdPlacementType::Unknown;
    data->Error().Message = std::string(message);
    listener->OnAdShowingError(sender, data);
}

}  // namespace ads
