#include "game/runner/missions/BarrierJumpMission.h"

namespace game {

std::string BarrierJumpMission::GetMissionDesc() const {
    return Describe("MissionJumpBarriers", "Jump over {0} barriers");
}

// The run's progress rules need the track manager and the runner, which join the game later.
void BarrierJumpMission::RunStart(TrackManager& /*trackManager*/) {}

void BarrierJumpMission::Update(TrackManager& /*trackManager*/) {}

}  // namespace game
