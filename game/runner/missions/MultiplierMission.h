#pragma once
// Reach a score multiplier; the best one reached is kept.

#include "game/runner/missions/MissionBase.h"

namespace game {

class MultiplierMission : public MissionBase {
public:
    bool HaveProgressBar() const override { return false; }
    void Created() override { DrawTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::MULTIPLIER; }
    std::string GetMissionDesc() const override;
    void RunStart(TrackManager& trackManager) override;
    void Update(TrackManager& trackManager) override;

private:
    static constexpr TargetTable k_Targets{3, 5, 8, 10};
};

}  // namespace game
