#include "game/runner/missions/PickupMission.h"

namespace game {

std::string PickupMission::GetMissionDesc() const {
    return Describe("MissionCollectCoins", "Pickup {0} coins ");
}

void PickupMission::RunStart(TrackManager& /*trackManager*/) {
    previousCoinAmount = 0;
}

// Counting the run's coins needs the runner's controller, which joins the game later.
void PickupMission::Update(TrackManager& /*trackManager*/) {}

}  // namespace game
