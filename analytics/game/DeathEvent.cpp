/*
 * Builds the whole parameter map in the constructor, numbers and the flag turned to text, so the
 * event needs no further call before it is logged.
 */
#include "analytics/game/DeathEvent.h"

#include "analytics/AnalyticsExtensions.h"
#include "analytics/AnalyticsManager.h"
#include "engine/audio/DeviceAudio.h"

namespace game {

DeathEvent::DeathEvent(const std::string& character, const std::string& obstacleType, int coins, int premium, int score,
                       float worldDistance, const std::string& runId, const std::string& module) {
    using analytics::AnalyticsExtensions;
    analytics::ParameterMap& parameters = Parameters();
    parameters[CHARACTER_NAME_KEY] = character;
    parameters[OBSTACLE_TYPE_KEY] = obstacleType;
    parameters[COINS_KEY] = AnalyticsExtensions::IntToParameterString(coins);
    parameters[PREMIUM_KEY] = AnalyticsExtensions::IntToParameterString(premium);
    parameters[SCORE_KEY] = AnalyticsExtensions::IntToParameterString(score);
    parameters[WORLD_DISTANCE_KEY] = AnalyticsExtensions::FloatToParameterString(worldDistance);
    parameters[RUN_ID_KEY] = runId;
    // Read from the device at construction, not passed in by the caller. The query reports muted
    // while the key reports on, hence the negation: a muted device is recorded as false.
    parameters[AUDIO_ON_KEY] = AnalyticsExtensions::BooleanToParameterString(!engine::DeviceAudio::IsMuted());
    parameters[MODULE_NAME_KEY] = module;
}

int DeathEvent::Flags() const {
    return analytics::AnalyticsManager::AllTrackersFlag();
}

}  // namespace game
