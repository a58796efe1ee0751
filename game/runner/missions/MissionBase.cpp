#include "game/runner/missions/MissionBase.h"

#include "engine/BinaryReader.h"
#include "engine/BinaryWriter.h"
#include "engine/Random.h"
#include "game/runner/missions/BarrierJumpMission.h"
#include "game/runner/missions/MultiplierMission.h"
#include "game/runner/missions/PickupMission.h"
#include "game/runner/missions/SingleRunMission.h"
#include "game/runner/missions/SlidingMission.h"

namespace game {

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
        case MissionType::MAX:
            break;
    }
    return nullptr;
}

void MissionBase::Serialize(engine::BinaryWriter& writer) const {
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
    int step = engine::Random::Range(0, static_cast<int>(targets.size()));
    progress = 0.0f;
    max = targets[static_cast<std::size_t>(step)];
    reward = step + 1;
}

}  // namespace game
