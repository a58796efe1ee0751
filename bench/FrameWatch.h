#pragma once
// What the frames of a run did, for the benchmarks that measure them one by one: a tally per
// kind of frame, and a watch that tells, around one step, whether the frame spawned (placed a
// segment, or made, loaded or let go of anything: objects in the scene, components, assets,
// addressable references) or saved the profile (the rank rose, and the profile is saved with
// it).

#include <cstdint>
#include <cstddef>

#include "engine/core/Event.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {
class TrackManager;
}

namespace bench {

struct FrameTally {
    double seconds = 0.0;
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;

    void Add(double frameSeconds, std::uint64_t frameAllocations) {
        seconds += frameSeconds;
        frames += 1;
        allocations += frameAllocations;
    }
    double MeanSeconds() const { return frames > 0 ? seconds / static_cast<double>(frames) : 0.0; }
    double AllocationsPerFrame() const {
        return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
};

// One step of the engine: how long it took and what it allocated.
struct MeasuredFrame {
    double seconds = 0.0;
    std::uint64_t allocations = 0;
};
MeasuredFrame StepMeasured(engine::Engine& engine);

class FrameWatch {
public:
    // Watches the active scene and counts the segments `track` places while it lives.
    explicit FrameWatch(game::TrackManager& track);
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Before the step; Spawned and Saved then answer for it.
    void Before();
    bool Spawned() const;
    bool Saved() const;

    std::int64_t Segments() const { return _segments; }
    void ResetSegments() { _segments = 0; }

private:
    game::TrackManager& _track;
    engine::Scene& _scene;
    engine::EventId _placed = 0;
    std::int64_t _segments = 0;
    std::int64_t _segmentsBefore = 0;
    std::size_t _objectsBefore = 0;
    std::int64_t _nextIdBefore = 0;
    int _referencesBefore = 0;
    std::int32_t _rankBefore = 0;
};

}  // namespace bench
