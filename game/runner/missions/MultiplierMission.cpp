/*
 * Tracks the highest multiplier seen, across runs too, because RunStart resets nothing.
 */
#include "game/runner/missions/MultiplierMission.h"

#include <algorithm>

#include "game/runner/track/TrackManager.h"

namespace game {

std::string MultiplierMission::GetMissionDesc() const {
    return Describe("MissionMultiplierAmount", "Reach a {0}x multiplier");
}

void MultiplierMission::RunStart(TrackManager& /*trackManager*/) {}

void MultiplierMission::Update(TrackManager& trackManager) {
    // After 3, a reading of 2 leaves 3 in place.
    progress = std::max(progress, static_cast<float>(trackManager.Multiplier()));
}

}  // namespace game
