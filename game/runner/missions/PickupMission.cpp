/*
 * Adds up coins across runs by taking the difference between the runner's count and the count at
 * the last update.
 */
#include "game/runner/missions/PickupMission.h"

#include "game/runner/missions/MissionRunner.h"

namespace game {

std::string PickupMission::GetMissionDesc() const {
    return Describe("MissionCollectCoins", "Pickup {0} coins ");
}

void PickupMission::RunStart(TrackManager& /*trackManager*/) {
    previousCoinAmount = 0;
}

void PickupMission::Update(TrackManager& trackManager) {
    const CharacterInputController* runner = MissionRunner(trackManager);
    if (runner == nullptr) {
        // Without a runner the baseline stays put, so the next successful update still adds the
        // coins missed.
        return;
    }
    const std::int32_t coins = runner->coins();
    progress += static_cast<float>(coins - previousCoinAmount);
    previousCoinAmount = coins;
}

}  // namespace game
