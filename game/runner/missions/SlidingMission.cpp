#include "game/runner/missions/SlidingMission.h"

namespace game {

std::string SlidingMission::GetMissionDesc() const {
    return Describe("MissionSlideDistance", "Slide for {0}m");
}

// The run's progress rules need the track manager and the runner, which join the game later.
void SlidingMission::RunStart(TrackManager& /*trackManager*/) {}

void SlidingMission::Update(TrackManager& /*trackManager*/) {}

}  // namespace game
