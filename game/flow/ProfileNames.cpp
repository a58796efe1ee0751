/*
 * Translates between enumerators and the text stored in the profile record. Consumables and
 * missions each have one table that is searched in both directions, so writing and reading agree
 * on a name; the ad answer is spelled out in a pair of functions instead. The writing side returns
 * string literals, which nobody has to free, and the reading side answers an unknown name with a
 * value rather than an exception.
 */
#include "game/flow/ProfileNames.h"

#include <array>
#include <utility>

namespace game {
namespace {

// The row count is part of the type, so a new row needs a larger number. A number above the rows
// present would leave a null name, which the string comparison in ConsumableFromName cannot take.
constexpr std::array<std::pair<ConsumableType, const char*>, 8> kConsumables{{
    {ConsumableType::NONE, "NONE"},
    {ConsumableType::COIN_MAG, "COIN_MAG"},
    {ConsumableType::SCORE_MULTIPLIER, "SCORE_MULTIPLIER"},
    {ConsumableType::INVINCIBILITY, "INVINCIBILITY"},
    {ConsumableType::SUPER_JUMP, "SUPER_JUMP"},
    {ConsumableType::FLY, "FLY"},
    {ConsumableType::COIN_MULTIPLIER, "COIN_MULTIPLIER"},
    {ConsumableType::MAX_COUNT, "MAX_COUNT"},
}};

constexpr std::array<std::pair<MissionBase::MissionType, const char*>, 5> kMissions{{
    {MissionBase::MissionType::SINGLE_RUN, "SINGLE_RUN"},
    {MissionBase::MissionType::PICKUP, "PICKUP"},
    {MissionBase::MissionType::OBSTACLE_JUMP, "OBSTACLE_JUMP"},
    {MissionBase::MissionType::SLIDING, "SLIDING"},
    {MissionBase::MissionType::MULTIPLIER, "MULTIPLIER"},
}};

}  // namespace

const char* ProfileNames::AdTargetingName(PlayerData::AdTargetingPreference value) {
    switch (value) {
        case PlayerData::AdTargetingPreference::Deny:
            return "Deny";
        case PlayerData::AdTargetingPreference::Allow:
            return "Allow";
        default:
            return "Unknown";
    }
}

PlayerData::AdTargetingPreference ProfileNames::AdTargetingFromName(const std::string& name) {
    if (name == "Deny") {
        return PlayerData::AdTargetingPreference::Deny;
    }
    if (name == "Allow") {
        return PlayerData::AdTargetingPreference::Allow;
    }
    return PlayerData::AdTargetingPreference::Unknown;
}

const char* ProfileNames::ConsumableName(ConsumableType type) {
    for (const auto& [value, name] : kConsumables) {
        if (value == type) {
            return name;
        }
    }
    // The SerializablePlayerData constructor leaves out an entry whose type gets null here.
    return nullptr;
}

std::optional<ConsumableType> ProfileNames::ConsumableFromName(const std::string& name) {
    for (const auto& [value, known] : kConsumables) {
        if (name == known) {
            return value;
        }
    }
    return std::nullopt;
}

const char* ProfileNames::MissionName(MissionBase::MissionType type) {
    for (const auto& [value, name] : kMissions) {
        if (value == type) {
            return name;
        }
    }
    // "MAX" has no row in kMissions, so it does not read back: MissionFromName("MAX") is empty.
    return "MAX";
}

std::optional<MissionBase::MissionType> ProfileNames::MissionFromName(const std::string& name) {
    for (const auto& [value, known] : kMissions) {
        if (name == known) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace game
