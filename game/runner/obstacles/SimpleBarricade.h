#pragma once
// SimpleBarricade: one or two single-lane barricades side by side at the track point. The
// first barricade of a tutorial run, on the segment the runner is on, is always one in the
// centre lane, so the first lesson is the same for everybody.

#include <vector>

#include "game/runner/obstacles/Obstacle.h"

namespace game {

class SimpleBarricade : public Obstacle {
public:
    static constexpr int k_MinObstacleCount = 1;
    static constexpr int k_MaxObstacleCount = 2;
    static constexpr int k_LeftMostLaneIndex = -1;
    static constexpr int k_RightMostLaneIndex = 1;

    // The lanes of a group of `count` from `startLane` on, wrapping from the right lane to
    // the left one.
    static std::vector<int> Lanes(int count, int startLane);

    engine::Task<void> Spawn(engine::Ref<TrackSegment> segment, float t) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    static bool IsFirstTutorialBarricade(const TrackSegment& segment);
};

}  // namespace game
