/*
 * Sums the track distance covered while the runner slides, measured from one update to the next.
 */
#include "game/runner/missions/SlidingMission.h"

#include "game/runner/missions/MissionRunner.h"

namespace game {

std::string SlidingMission::GetMissionDesc() const {
    return Describe("MissionSlideDistance", "Slide for {0}m");
}

void SlidingMission::RunStart(TrackManager& trackManager) {
    m_PreviousWorldDist = trackManager.WorldDistance();
}

void SlidingMission::Update(TrackManager& trackManager) {
    const CharacterInputController* runner = MissionRunner(trackManager);
    if (runner != nullptr && runner->IsSliding()) {
        progress += trackManager.WorldDistance() - m_PreviousWorldDist;
    }
    // Moves on even when not sliding; otherwise a slide from 140 to 142 would also add the metres
    // run before it.
    m_PreviousWorldDist = trackManager.WorldDistance();
}

}  // namespace game
