/*
 * Sweeps an obstacle sideways between the right lane and the left one at a constant speed. Spawn
 * loads and attaches the instance, gives it its segment and calls Setup, which fixes the starting
 * point and draws the time for one round trip. Update then advances a running distance and folds
 * it into an offset from that starting point, until a hit clears the moving flag.
 */
#include "game/runner/obstacles/PatrollingObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/track/TrackSegment.h"

namespace game {

// Folds a growing distance into 0..w and back. For x = 3 and w = 2 the period is 4, wrapped is 3
// and the result is 2 - |3 - 2| = 1. Flooring also brings a negative x into range: -1 wraps to 3.
float PatrollingObstacle::PingPong(float x, float w) {
    if (w <= 0.0f) {
        return 0.0f;
    }
    float period = 2.0f * w;
    // The clamp catches rounding that could leave the remainder just outside the period.
    float wrapped = std::clamp(x - std::floor(x / period) * period, 0.0f, period);
    return w - std::fabs(wrapped - w);
}

engine::Task<void> PatrollingObstacle::Spawn(engine::Ref<TrackSegment> segment, float t) {
    if (!segment) {
        co_return;
    }
    engine::Vector3 point;
    engine::Quaternion rotation;
    segment->GetPointAt(t, point, rotation);
    engine::Ref<engine::SceneObject> instance = co_await Instantiate(point, rotation);
    // Attaching comes before Setup because Setup records the local position, which depends on the
    // parent.
    if (!instance || !Attach(*instance, segment)) {
        co_return;
    }
    if (auto* patrolling = instance->GetComponent<PatrollingObstacle>()) {
        // Set before Setup, which reads the lane width through this segment.
        patrolling->m_Segement = segment;
        patrolling->Setup();
    }
}

float PatrollingObstacle::LaneOffset() const {
    return m_Segement ? LaneOffsetOf(*m_Segement) : 1.0f;
}

void PatrollingObstacle::Setup() {
    m_Audio = GetComponent<engine::AudioSource>();
    if (m_Audio && !patrollingSound.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(patrollingSound.size()));
        m_Audio->SetClip(patrollingSound[static_cast<std::size_t>(pick)]);
        m_Audio->Play();
    }
    engine::Transform& transform = GetTransform();
    float laneOffset = LaneOffset();
    // Starts in the right lane.
    m_OriginalPosition = transform.LocalPosition() + transform.Right() * laneOffset;
    transform.SetLocalPosition(m_OriginalPosition);
    // Both bounds must be above zero, since the speed and the animation ratio are divided by the
    // result.
    float range = engine::Random::Range(minTime, maxTime);
    // A full sweep to the left lane and back takes `range` seconds.
    m_MaxSpeed = laneOffset * k_LaneOffsetToFullWidth * 2.0f / range;
    if (animator) {
        // Fits the animation to the sweep: a state 1 second long with a range of 2 gives a ratio
        // of 0.5.
        animator->SetFloat(s_SpeedRatioHash, animator->GetCurrentAnimatorStateInfo(0).length / range);
    }
    m_isMoving = true;
}

void PatrollingObstacle::Update() {
    if (!m_isMoving) {
        return;
    }
    // Grows without being reset; PingPong does the wrapping.
    m_CurrentPos += engine::Time::DeltaTime() * m_MaxSpeed;
    engine::Transform& transform = GetTransform();
    float sweep = PingPong(m_CurrentPos, k_LaneOffsetToFullWidth * LaneOffset());
    // Computed from the fixed starting point each frame, so rounding errors do not build up in the
    // position.
    transform.SetLocalPosition(m_OriginalPosition - transform.Right() * sweep);
}

void PatrollingObstacle::Impacted() {
    // Update returns early from now on, which leaves the obstacle at the point where it was hit.
    m_isMoving = false;
    Obstacle::Impacted();
    if (animator) {
        animator->SetTrigger(s_DeadHash);
    }
}

void PatrollingObstacle::RegisterType() {
    using engine::TypeBuilder;
    // Only the tunable fields are registered; the position, speed and moving flag belong to one
    // instance and are set in Setup and Update.
    TypeBuilder<PatrollingObstacle>("PatrollingObstacle")
        .Inherits<Obstacle>()
        .Field("minTime", &PatrollingObstacle::minTime)
        .Field("maxTime", &PatrollingObstacle::maxTime)
        .Field("animator", &PatrollingObstacle::animator)
        .Field("patrollingSound", &PatrollingObstacle::patrollingSound);
}

}  // namespace game
