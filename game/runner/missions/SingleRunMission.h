#pragma once
// Run a distance in a single run; each run's distance replaces the last, so only one long
// enough run completes it.

#include "game/runner/missions/MissionBase.h"

namespace game {

class SingleRunMission : public MissionBase {
public:
    bool HaveProgressBar() const override { return false; }
    void Created() override { DrawTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::SINGLE_RUN; }
    std::string GetMissionDesc() const override;
    void RunStart(TrackManager& trackManager) override;
    void Update(TrackManager& trackManager) override;

private:
    static constexpr TargetTable k_Targets{500, 1000, 1500, 2000};
};

}  // namespace game
