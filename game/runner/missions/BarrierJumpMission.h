#pragma once
// Jump over all-lane barriers; one barrier counts once however many frames the runner spends
// above it.

#include <array>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "game/runner/missions/MissionBase.h"

namespace game {

class AllLaneObstacle;

class BarrierJumpMission : public MissionBase {
public:
    void Created() override { DrawTarget(k_Targets); }
    MissionType GetMissionType() const override { return MissionType::OBSTACLE_JUMP; }
    std::string GetMissionDesc() const override;
    void RunStart(TrackManager& trackManager) override;
    void Update(TrackManager& trackManager) override;

private:
    static constexpr TargetTable k_Targets{20, 50, 75, 100};
    // The runner's box grown upwards and narrowed, so the check reaches what lies below a jump.
    static constexpr engine::Vector3 k_CharacterColliderSizeOffset{-0.3f, 2.0f, -0.3f};
    static constexpr int k_HitColliderCount = 8;
    using HitColliders = std::array<engine::Ref<engine::Collider>, k_HitColliderCount>;

    // The last all-lane barrier counted, so a barrier counts once however long the jump over it.
    engine::Ref<AllLaneObstacle> m_Previous;
    HitColliders m_Hits;
};

}  // namespace game
