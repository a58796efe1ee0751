#include "game/runner/missions/MultiplierMission.h"

namespace game {

std::string MultiplierMission::GetMissionDesc() const {
    return Describe("MissionMultiplierAmount", "Reach a {0}x multiplier");
}

// The run's progress rules need the track manager and the runner, which join the game later.
void MultiplierMission::RunStart(TrackManager& /*trackManager*/) {}

void MultiplierMission::Update(TrackManager& /*trackManager*/) {}

}  // namespace game
