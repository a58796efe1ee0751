#include "game/runner/missions/SingleRunMission.h"

#include "game/runner/track/TrackManager.h"

namespace game {

std::string SingleRunMission::GetMissionDesc() const {
    return Describe("MissionRunDistance", "Run {0} m in a single run");
}

void SingleRunMission::RunStart(TrackManager& /*trackManager*/) {}

// Overwritten, not added: only the distance of one run counts.
void SingleRunMission::Update(TrackManager& trackManager) {
    progress = trackManager.WorldDistance();
}

}  // namespace game
