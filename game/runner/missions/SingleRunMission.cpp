#include "game/runner/missions/SingleRunMission.h"

namespace game {

// The run's progress rules need the track manager and the runner, which join the game later.
void SingleRunMission::RunStart(TrackManager& /*trackManager*/) {}

void SingleRunMission::Update(TrackManager& /*trackManager*/) {}

}  // namespace game
