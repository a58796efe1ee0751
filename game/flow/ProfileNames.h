#pragma once
// The enumerator names under which the backend's profile record keeps the ad answer, the
// power-ups and the mission kinds (exact case both ways).

#include <optional>
#include <string>

#include "game/flow/PlayerData.h"
#include "game/runner/consumables/ConsumableType.h"
#include "game/runner/missions/MissionBase.h"

namespace game {

class ProfileNames {
public:
    static const char* AdTargetingName(PlayerData::AdTargetingPreference value);
    // Unknown for a name that is none of the three.
    static PlayerData::AdTargetingPreference AdTargetingFromName(const std::string& name);
    // Null for a value that names no power-up.
    static const char* ConsumableName(ConsumableType type);
    static std::optional<ConsumableType> ConsumableFromName(const std::string& name);
    static const char* MissionName(MissionBase::MissionType type);
    // One of the five kinds; "MAX" and anything else name none.
    static std::optional<MissionBase::MissionType> MissionFromName(const std::string& name);
};

}  // namespace game
