#include "game/runner/obstacles/AllLaneObstacle.h"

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
    if (instance) {
        Attach(*instance, segment);
    }
}

}  // namespace game
