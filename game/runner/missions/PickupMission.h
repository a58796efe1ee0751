#pragma once
// Collect coins; the count carries over from run to run.

#include <cstdint>

#include "game/runner/missions/MissionBase.h"

namespace game {

class PickupMission : public MissionBase {
public:
    void Created() override { DrawTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::PICKUP; }
    std::string GetMissionDesc() const override;
    void RunStart(TrackManager& trackManager) override;
    void Update(TrackManager& trackManager) override;

    // The run's coin count at the last update, so each frame adds only what is new.
    std::int32_t previousCoinAmount = 0;

private:
    static constexpr TargetTable k_Targets{1000, 2000, 3000, 4000};
};

}  // namespace game
