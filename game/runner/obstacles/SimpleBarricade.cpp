/*
 * Builds a group of barricades at one point of a segment's path. Spawn settles how many there are
 * and the lane of the first, Lanes turns that into lane indices, and each instance is made at the
 * same point, shifted sideways to its lane and attached to the segment. The tutorial case skips
 * the random draw.
 */
#include "game/runner/obstacles/SimpleBarricade.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace game {

std::vector<int> SimpleBarricade::Lanes(int count, int startLane) {
    std::vector<int> lanes;
    for (int i = 0; i < count; ++i) {
        int lane = startLane + i;
        // With count 2 and startLane 1 the second lane would be 2, beyond the right lane, so the
        // result is {1, -1}.
        lanes.push_back(lane > k_RightMostLaneIndex ? k_LeftMostLaneIndex : lane);
    }
    return lanes;
}

bool SimpleBarricade::IsFirstTutorialBarricade(const TrackSegment& segment) {
    TrackManager* manager = segment.manager.Get();
    return manager != nullptr && manager->IsTutorial() && manager->FirstObstacle() &&
           manager->CurrentSegment() == &segment;
}

engine::Task<void> SimpleBarricade::Spawn(engine::Ref<TrackSegment> segment, float t) {
    if (!segment) {
        co_return;
    }
    int count = 1;
    int startLane = 0;
    if (IsFirstTutorialBarricade(*segment)) {
        // Clearing the flag makes IsFirstTutorialBarricade false for the next spawn, which then
        // draws its count and lane.
        segment->manager->SetFirstObstacle(false);
    } else {
        // The + 1 brings the maximum itself into the draw.
        count = engine::Random::Range(k_MinObstacleCount, k_MaxObstacleCount + 1);
        startLane = engine::Random::Range(k_LeftMostLaneIndex, k_RightMostLaneIndex + 1);
    }
    engine::Vector3 point;
    engine::Quaternion rotation;
    segment->GetPointAt(t, point, rotation);
    float laneOffset = LaneOffsetOf(*segment);
    for (int lane : Lanes(count, startLane)) {
        engine::Ref<engine::SceneObject> instance = co_await Instantiate(point, rotation);
        if (!instance) {
            co_return;
        }
        engine::Transform& transform = instance->GetTransform();
        // Lanes -1, 0 and 1 become one offset to the left, none, and one to the right, along the
        // instance's own right axis, so the group follows the turn of the path.
        transform.Translate(transform.Right() * (static_cast<float>(lane) * laneOffset));
        if (!Attach(*instance, segment)) {
            co_return;
        }
    }
}

void SimpleBarricade::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<SimpleBarricade>("SimpleBarricade").Inherits<Obstacle>();
}

}  // namespace game
