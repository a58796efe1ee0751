#pragma once
// "death": a run ended on an obstacle. Sent to every logger, revision 0.

#include <string>

#include "analytics/BaseAnalyticsEvent.h"

namespace game {

class DeathEvent : public analytics::BaseAnalyticsEvent {
public:
    static constexpr const char* EVENT_NAME = "death";
    static constexpr int EVENT_REVISION = 0;
    static constexpr const char* CHARACTER_NAME_KEY = "characterName";
    static constexpr const char* OBSTACLE_TYPE_KEY = "obstacleType";
    static constexpr const char* COINS_KEY = "coins";
    static constexpr const char* PREMIUM_KEY = "premium";
    static constexpr const char* SCORE_KEY = "score";
    static constexpr const char* WORLD_DISTANCE_KEY = "worldDistance";
    static constexpr const char* RUN_ID_KEY = "runID";
    static constexpr const char* AUDIO_ON_KEY = "audioOn";
    static constexpr const char* MODULE_NAME_KEY = "moduleName";

    // "audioOn" is whether the device's audio output is on now.
    DeathEvent(const std::string& character, const std::string& obstacleType, int coins, int premium, int score,
               float worldDistance, const std::string& runId, const std::string& module);

    int Flags() const override;
    std::string Name() const override { return EVENT_NAME; }
    int Revision() const override { return EVENT_REVISION; }
};

}  // namespace game
