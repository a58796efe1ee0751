/*
 * Spawns a missile in a random lane, turned back along the track, and moves it once launched.
 * Spawn runs on the template but sets the segment and the ready flag on the new instance, whose
 * Update then waits for that segment to reach index 1. Launching is a one-way switch: later
 * updates only fly forward, and they pause whenever the track stops.
 */
#include "game/runner/obstacles/Missile.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace game {

void Missile::Awake() {
    m_Audio = GetComponent<engine::AudioSource>();
}

engine::Task<void> Missile::Spawn(engine::Ref<TrackSegment> segment, float t) {
    if (!segment) {
        co_return;
    }
    // The upper bound is exclusive, hence the + 1: the draw gives -1, 0 or 1.
    int lane = engine::Random::Range(k_LeftMostLaneIndex, k_RightMostLaneIndex + 1);
    engine::Vector3 point;
    engine::Quaternion rotation;
    segment->GetPointAt(t, point, rotation);
    engine::Ref<engine::SceneObject> instance = co_await Instantiate(point, rotation);
    if (!instance || !Attach(*instance, segment)) {
        co_return;
    }
    engine::Transform& transform = instance->GetTransform();
    // Must come before the turn below, which reverses Right and would put lane 1 on the left side.
    transform.Translate(transform.Right() * (static_cast<float>(lane) * LaneOffsetOf(*segment)));
    // Turned around to face the runner it flies at.
    transform.SetRotation(transform.Rotation() * engine::Quaternion::AngleAxis(180.0f, engine::Vector3::Up()));
    if (auto* missile = instance->GetComponent<Missile>()) {
        missile->m_OwnSegement = segment;
        missile->Setup();
    }
}

void Missile::Update() {
    // A missile whose segment is gone has no manager and stays where it is.
    TrackManager* manager = m_OwnSegement ? m_OwnSegement->manager.Get() : nullptr;
    if (!m_Ready || manager == nullptr || !manager->IsMoving()) {
        return;
    }
    if (m_IsMoving) {
        GetTransform().Translate(GetTransform().Forward() * (k_Speed * engine::Time::DeltaTime()));
        return;
    }
    const auto& segments = manager->Segments();
    if (segments.size() > 1 && segments[1] == m_OwnSegement) {
        Launch();
    }
}

void Missile::Launch() {
    if (animator) {
        animator->SetTrigger(s_RunHash);
    }
    if (m_Audio && !movingSound.empty()) {
        // The exclusive upper bound keeps the index inside the list, and the empty check above
        // ensures there is something to pick.
        int pick = engine::Random::Range(0, static_cast<int>(movingSound.size()));
        m_Audio->SetClip(movingSound[static_cast<std::size_t>(pick)]);
        m_Audio->Play();
    }
    m_IsMoving = true;
}

// m_IsMoving is left set, so only the sound and the animation react to the hit.
void Missile::Impacted() {
    Obstacle::Impacted();
    if (animator) {
        animator->SetTrigger(s_DeathHash);
    }
}

void Missile::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<Missile>("Missile")
        .Inherits<Obstacle>()
        .Field("animator", &Missile::animator)
        .Field("movingSound", &Missile::movingSound);
}

}  // namespace game
