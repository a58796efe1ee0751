#pragma once
// Slide a distance; the distance carries over from run to run.

#include "game/runner/missions/MissionBase.h"

namespace game {

class SlidingMission : public MissionBase {
public:
    void Created() override { DrawTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::SLIDING; }
    std::string GetMissionDesc() const override;
    void RunStart(TrackManager& trackManager) override;
    void Update(TrackManager& trackManager) override;

    float m_PreviousWorldDist = 0.0f;

private:
    static constexpr TargetTable k_Targets{20, 30, 75, 150};
};

}  // namespace game
