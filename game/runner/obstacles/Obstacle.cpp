/*
 * Shared ground for the obstacle kinds: loading an instance of the template, hanging it under a
 * segment, finding the lane width and playing the hit sound. A kind's Spawn awaits Instantiate,
 * then passes the result to Attach, and must handle failure of either. Loading spans frames, so
 * the segment is checked again when the instance arrives.
 */
#include "game/runner/obstacles/Obstacle.h"

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/track/PendingLoad.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace game {

void Obstacle::Impacted() {
    auto* audio = GetComponent<engine::AudioSource>();
    if (audio == nullptr || impactedSound == nullptr) {
        return;
    }
    audio->Stop();
    audio->SetClip(impactedSound);
    audio->Play();
}

// Only the name is taken from this object. InstantiateAt is static and holds its own copy of the
// address, so the waiting coroutine does not need the template to stay alive.
engine::Task<engine::Ref<engine::SceneObject>> Obstacle::Instantiate(engine::Vector3 position,
                                                                     engine::Quaternion rotation) const {
    return InstantiateAt(GetSceneObject().Name(), position, rotation);
}

engine::Task<engine::Ref<engine::SceneObject>> Obstacle::InstantiateAt(std::string address, engine::Vector3 position,
                                                                       engine::Quaternion rotation) {
    PendingLoad load(engine::Addressables::InstantiateAsync(address, position, rotation));
    bool loaded = co_await load.Wait();
    engine::Ref<engine::SceneObject> instance = load.Handle().Instance();
    // Both are tested, since a finished load does not by itself prove that the instance still
    // exists.
    if (!loaded || !instance) {
        engine::Log::Warning("Unable to load obstacle " + address + ".");
        co_return engine::Ref<engine::SceneObject>();
    }
    load.Keep();
    co_return instance;
}

bool Obstacle::Attach(engine::SceneObject& instance, const engine::Ref<TrackSegment>& segment) {
    // Null both when the segment is gone and when it has no object root; either way the instance
    // has nowhere to hang.
    engine::Transform* root = segment ? segment->objectRoot.Get() : nullptr;
    if (root == nullptr) {
        engine::Destroy(instance);
        return false;
    }
    instance.GetTransform().SetParent(root, true);
    return true;
}

// Prefers the segment's own manager, then the current one, and falls back to a lane width of 1
// when there is neither.
float Obstacle::LaneOffsetOf(const TrackSegment& segment) {
    if (TrackManager* manager = segment.manager.Get()) {
        return manager->laneOffset;
    }
    TrackManager* current = TrackManager::Instance();
    return current != nullptr ? current->laneOffset : 1.0f;
}

void Obstacle::RegisterType() {
    using engine::TypeBuilder;
    // The derived kinds take these fields over through Inherits, so each registers only its own.
    TypeBuilder<Obstacle>("Obstacle")
        .Field("_lightObstacle", &Obstacle::_lightObstacle)
        .Field("_jumpable", &Obstacle::_jumpable)
        .Field("_slidable", &Obstacle::_slidable)
        .Field("_dodgeable", &Obstacle::_dodgeable)
        .Field("impactedSound", &Obstacle::impactedSound);
}

}  // namespace game
