#include "game/runner/missions/SingleRunMission.h"

namespace game {

std::string SingleRunMission::GetMissionDesc() const {
    return Describe("MissionRunDistance", "Run {0} m in a single run");
}

// The run's progress rules need the track manager and the runner, which join the game later.
void SingleRunMission::RunStart(TrackManager& /*trackManager*/) {}

void SingleRunMission::Update(TrackManager& /*trackManager*/) {}

}  // namespace game
