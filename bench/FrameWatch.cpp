/*
 * Times single engine steps and tells what a step did by comparing scene, instance id, addressable
 * and rank readings from before it with the live values after it. Before has to run ahead of each
 * step, since Spawned and Saved compare against its snapshot, while the segment count comes from
 * an event handler that stays attached as long as the watch lives.
 */
#include "bench/FrameWatch.h"

#include <chrono>

#include "bench/AllocationCounter.h"
#include "engine/assets/Addressables.h"
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/PlayerData.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"

namespace bench {
namespace {

// Gives 0 while there is no profile, so one that appears during a step with rank 0 does not count
// as a save.
std::int32_t Rank() {
    const game::PlayerData* profile = game::PlayerData::instance();
    return profile != nullptr ? profile->rank : 0;
}

}  // namespace

MeasuredFrame StepMeasured(engine::Engine& engine) {
    AllocationScope allocations;
    auto started = std::chrono::steady_clock::now();
    engine.Step();
    MeasuredFrame frame;
    frame.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    frame.allocations = allocations.Count();
    return frame;
}

FrameWatch::FrameWatch(game::TrackManager& track) : _track(track), _scene(engine::SceneManager::ActiveScene()) {
    _placed = track.NewSegmentCreated.Add([this](game::TrackSegment&) { ++_segments; });
}

FrameWatch::~FrameWatch() {
    // The handler captures this and must not outlive the watch, so the track has to outlive it
    // too.
    _track.NewSegmentCreated.Remove(_placed);
}

void FrameWatch::Before() {
    _segmentsBefore = _segments;
    _objectsBefore = _scene.ObjectCount();
    _nextIdBefore = engine::Object::NextInstanceId();
    _referencesBefore = engine::Addressables::ReferenceCount();
    _rankBefore = Rank();
}

bool FrameWatch::Spawned() const {
    // Made anything: the count of objects alone misses a frame that made as many as it let go.
    return _segments != _segmentsBefore || _scene.ObjectCount() != _objectsBefore ||
           engine::Object::NextInstanceId() != _nextIdBefore ||
           engine::Addressables::ReferenceCount() != _referencesBefore;
}

bool FrameWatch::Saved() const {
    return Rank() != _rankBefore;
}

}  // namespace bench
