#pragma once
// Missile: an obstacle in one lane that flies toward the runner once its segment is the next
// one ahead, and keeps flying after a hit.

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/runner/obstacles/Obstacle.h"

namespace game {

class Missile : public Obstacle {
public:
    static constexpr int k_LeftMostLaneIndex = -1;
    static constexpr int k_RightMostLaneIndex = 1;
    static constexpr float k_Speed = 5.0f;
    static constexpr int s_DeathHash = engine::Animator::StringToHash("Death");
    static constexpr int s_RunHash = engine::Animator::StringToHash("Run");

    engine::Ref<engine::Animator> animator;
    std::vector<std::shared_ptr<engine::AudioClip>> movingSound;

    bool Ready() const { return m_Ready; }
    bool IsMoving() const { return m_IsMoving; }

    void Setup() override { m_Ready = true; }
    engine::Task<void> Spawn(engine::Ref<TrackSegment> segment, float t) override;
    void Impacted() override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    void Launch();

    engine::Ref<TrackSegment> m_OwnSegement;
    bool m_Ready = false;
    bool m_IsMoving = false;
    engine::Ref<engine::AudioSource> m_Audio;
};

}  // namespace game
