/*
 * Fills the parameter map of the "ad_error" event when it is constructed, so the event is complete
 * before Send is called on it. Numbers and the error type are turned into text first.
 */
#include "ads/game/AdErrorEvent.h"

#include "analytics/AnalyticsExtensions.h"
#include "analytics/AnalyticsManager.h"
#include "foundation/utils/EnumNameTable.h"

namespace game {

AdErrorEvent::AdErrorEvent(const std::string& location, AdErrorType errorType, std::int32_t retries,
                           const std::string& errorCode, const std::string& errorMessage, std::int64_t latencyMillis,
                           const std::string& creativeId) {
    using analytics::AnalyticsExtensions;
    // A reference, not a copy: the writes below must land in the event's own map.
    analytics::ParameterMap& parameters = Parameters();
    parameters[LOCATION_KEY] = location;
    parameters[ERROR_TYPE_KEY] = foundation::EnumNameTable<AdErrorType>::Text(errorType);
    parameters[RETRIES_KEY] = AnalyticsExtensions::IntToParameterString(retries);
    parameters[ERROR_CODE_KEY] = errorCode;
    parameters[ERROR_MESSAGE_KEY] = errorMessage;
    parameters[LATENCY_MILLIS_KEY] = AnalyticsExtensions::LongToParameterString(latencyMillis);
    parameters[CREATIVE_ID_KEY] = creativeId;
}

// Selects every tracker as a destination, whatever the error type.
int AdErrorEvent::Flags() const { return analytics::AnalyticsManager::AllTrackersFlag(); }

}  // namespace game
