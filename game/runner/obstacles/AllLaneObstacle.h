#pragma once
// AllLaneObstacle: one instance at the track point; the template itself spans the lanes.

#include "game/runner/obstacles/Obstacle.h"

namespace game {

class AllLaneObstacle : public Obstacle {
public:
    engine::Task<void> Spawn(engine::Ref<TrackSegment> segment, float t) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
