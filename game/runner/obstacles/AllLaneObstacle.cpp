/*
 * Spawns a single instance at the path point, with no lane shift, and hands it to the segment.
 */
#include "game/runner/obstacles/AllLaneObstacle.h"

#include "engine/types/TypeRegistry.h"
#include "game/runner/track/TrackSegment.h"

namespace game {

engine::Task<void> AllLaneObstacle::Spawn(engine::Ref<TrackSegment> segment, float t) {
    if (!segment) {
        co_return;
    }
    engine::Vector3 point;
    engine::Quaternion rotation;
    segment->GetPointAt(t, point, rotation);
    engine::Ref<engine::SceneObject> instance = co_await Instantiate(point, rotation);
    // Loading may outlast the segment; Attach then destroys the instance, and nothing after it
    // depends on the result.
    if (instance) {
        Attach(*instance, segment);
    }
}

void AllLaneObstacle::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<AllLaneObstacle>("AllLaneObstacle").Inherits<Obstacle>();
}

}  // namespace game
