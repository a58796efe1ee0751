#pragma once
// PatrollingObstacle: an obstacle that sweeps across the lanes, right lane to left and back,
// in a time drawn between minTime and maxTime, until it is hit.

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/runner/obstacles/Obstacle.h"

namespace game {

class PatrollingObstacle : public Obstacle {
public:
    static constexpr float k_LaneOffsetToFullWidth = 2.0f;
    static constexpr int s_SpeedRatioHash = engine::Animator::StringToHash("SpeedRatio");
    static constexpr int s_DeadHash = engine::Animator::StringToHash("Dead");

    // w − |(x mod 2w) − w|: from 0 up to w and back, over and over.
    static float PingPong(float x, float w);

    float minTime = 2.0f;
    float maxTime = 5.0f;
    engine::Ref<engine::Animator> animator;
    std::vector<std::shared_ptr<engine::AudioClip>> patrollingSound;

    bool IsPatrolling() const { return m_isMoving; }

    void Setup() override;
    engine::Task<void> Spawn(engine::Ref<TrackSegment> segment, float t) override;
    void Impacted() override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Update() override;

private:
    float LaneOffset() const;

    engine::Ref<TrackSegment> m_Segement;
    engine::Vector3 m_OriginalPosition;
    float m_MaxSpeed = 0.0f;
    float m_CurrentPos = 0.0f;
    engine::Ref<engine::AudioSource> m_Audio;
    bool m_isMoving = false;
};

}  // namespace game
