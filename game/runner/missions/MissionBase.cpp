/*
 * Holds what the mission kinds share: creation by kind, drawing a target with its reward, the
 * saved form and the description text. A new mission comes from the factory with its numbers at
 * zero and gets them from DrawTarget, while a saved one gets them from Deserialize. The text is
 * built from the current target at each call.
 */
#include "game/runner/missions/MissionBase.h"

#include <algorithm>
#include <cmath>  // std::trunc, std::isnan
#include <limits>

#include "engine/core/Random.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "game/runner/missions/BarrierJumpMission.h"
#include "game/runner/missions/MultiplierMission.h"
#include "game/runner/missions/PickupMission.h"
#include "game/runner/missions/SingleRunMission.h"
#include "game/runner/missions/SlidingMission.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {
namespace {

// A target read from a damaged file may be NaN or past the int32 range, where a plain
// conversion is undefined; such a target shows as the nearest int32, NaN as 0.
std::int32_t WholeTarget(float max) {
    if (std::isnan(max)) {
        return 0;
    }
    // Done in double, which holds both int32 limits exactly; as a float the upper limit would
    // round up to 2147483648, out of range.
    double whole =
        std::clamp(std::trunc(static_cast<double>(max)), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(whole);
}

}  // namespace

std::shared_ptr<MissionBase> MissionBase::GetNewMissionFromType(MissionType type) {
    switch (type) {
        case MissionType::SINGLE_RUN:
            return std::make_shared<SingleRunMission>();
        case MissionType::PICKUP:
            return std::make_shared<PickupMission>();
        case MissionType::OBSTACLE_JUMP:
            return std::make_shared<BarrierJumpMission>();
        case MissionType::SLIDING:
            return std::make_shared<SlidingMission>();
        case MissionType::MULTIPLIER:
            return std::make_shared<MultiplierMission>();
        // MAX only marks the end of the kinds; it and values outside the enum end at the null
        // return.
        case MissionType::MAX:
            break;
    }
    return nullptr;
}

void MissionBase::Serialize(engine::BinaryWriter& writer) const {
    // The kind is not written here, so a reader must first make the right mission; Deserialize
    // relies on this order.
    writer.WriteFloat(progress);
    writer.WriteFloat(max);
    writer.WriteInt32(reward);
}

void MissionBase::Deserialize(engine::BinaryReader& reader) {
    progress = reader.ReadFloat("mission progress");
    max = reader.ReadFloat("mission target");
    reward = reader.ReadInt32("mission reward");
}

void MissionBase::DrawTarget(const TargetTable& targets) {
    // The step is 0 to 3: with the barrier targets, a draw of 2 gives a target of 75 and a reward
    // of 3.
    int step = engine::Random::Range(0, static_cast<int>(targets.size()));
    progress = 0.0f;
    max = targets[static_cast<std::size_t>(step)];
    reward = step + 1;
}

std::string MissionBase::Describe(const char* key, const char* fallback) const {
    return LocalizationKey(key, fallback).Localize({WholeTarget(max)});
}

}  // namespace game
