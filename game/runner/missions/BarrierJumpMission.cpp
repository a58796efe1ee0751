/*
 * Adds to the mission's progress when the runner passes over an all-lane obstacle in a jump. While
 * the runner is jumping, Update looks for colliders in a box below the position of the runner's
 * collider and counts an obstacle that is not the one counted last.
 */
#include "game/runner/missions/BarrierJumpMission.h"

#include <span>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/missions/MissionRunner.h"
#include "game/runner/obstacles/AllLaneObstacle.h"

namespace game {

std::string BarrierJumpMission::GetMissionDesc() const {
    return Describe("MissionJumpBarriers", "Jump over {0} barriers");
}

void BarrierJumpMission::RunStart(TrackManager& /*trackManager*/) {
    // Progress is left alone, so barriers add up over several runs.
    m_Previous.Reset();
    m_Hits = HitColliders{};
}

void BarrierJumpMission::Update(TrackManager& trackManager) {
    const CharacterInputController* runner = MissionRunner(trackManager);
    const CharacterCollider* collider = runner != nullptr ? runner->characterCollider.Get() : nullptr;
    if (runner == nullptr || !runner->IsJumping() || collider == nullptr || collider->collider() == nullptr) {
        return;
    }
    const engine::Vector3 s = collider->collider()->Size() + k_CharacterColliderSizeOffset;
    // Lowered by half its height, the box has its top at the collider's position: with a collider
    // 1 high, s.y is 3 and the box reaches 3 below it.
    const engine::Vector3 center = collider->GetTransform().Position() - engine::Vector3::Up() * (s.y / 2.0f);
    const int count = engine::Physics::OverlapBoxNonAlloc(center, s / 2.0f, std::span(m_Hits),
                                                          engine::Quaternion::Identity(), engine::LayerMask::kAllLayers);
    for (int i = 0; i < count; ++i) {
        engine::Collider* hit = m_Hits[static_cast<std::size_t>(i)].Get();
        AllLaneObstacle* barrier = hit != nullptr ? hit->GetSceneObject().GetComponent<AllLaneObstacle>() : nullptr;
        if (barrier == nullptr) {
            continue;
        }
        if (m_Previous.Get() != barrier) {
            progress += 1.0f;
        }
        m_Previous = barrier;
    }
}

}  // namespace game
