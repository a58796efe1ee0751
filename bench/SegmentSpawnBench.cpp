// Spawning track segments: a track manager runs the real Day theme (its segments, obstacles,
// coins and pickups) with a bare runner object, for 60 s of play, and is then measured frame
// by frame. Spawning one segment is spread over a few frames (the segment's instance, then its
// obstacles one slot after the other, then its coins), so frames are told apart by what they
// did: one that placed a segment, or made, loaded or let go of anything (objects in the scene,
// addressable references), is a spawning frame; one in which the rank rose saved the profile;
// the others are quiet. The cost of one segment is what the spawning frames took above as many
// quiet ones, per segment placed.
//
// The runner has no controller, character motion, camera or UI here: the quiet frames are the
// track's own share of a run's frame, not the run's whole frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "bench/BenchWorld.h"
#include "bench/FrameWatch.h"
#include "bench/GameState.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/runner/track/TrackManager.h"
#include "services/localization/LocalizationTypes.h"

namespace bench {
namespace {

constexpr int kSetUpFrames = 120;
// 60 s of play on the fixed step.
constexpr int kPlayFrames = 60 * 30;

// Steps frames until `done` holds; a set-up that takes more than kSetUpFrames never ends.
template <class Done>
void StepUntil(BenchWorld& world, const char* what, Done done) {
    for (int frame = 0; !done(); ++frame) {
        if (frame == kSetUpFrames) {
            throw std::runtime_error(std::string("the track set-up never got to ") + what);
        }
        world.Step(1);
    }
}

// A fresh profile (the default character, the Day theme) and a moving track on it.
game::TrackManager& StartRun(BenchWorld& world) {
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    localization::RegisterLocalizationTypes();
    game::RegisterGameTypes();
    engine::SceneManager::CreateScene("Game");
    ForgetGameState();
    game::PlayerData::Create();
    game::ThemeDatabase::LoadDatabase();
    StepUntil(world, "the theme table", [] { return game::ThemeDatabase::loaded(); });

    engine::SceneObject& runner = engine::SceneObject::Create("Runner");
    runner.SetActive(false);
    engine::SceneObject& trackObject = engine::SceneObject::Create("Track");
    trackObject.SetActive(false);
    game::TrackManager& track = trackObject.AddComponent<game::TrackManager>();
    track.characterController = &runner;
    track.SetTrackSeed(42);
    track.Begin().Forget();
    StepUntil(world, "a loaded track", [&track] { return track.IsLoaded() || track.HasLoadFailed(); });
    if (track.HasLoadFailed()) {
        throw std::runtime_error("the track could not load its character or theme");
    }
    track.CountDownEnded();
    StepUntil(world, "a moving track", [&track] { return track.IsMoving(); });
    return track;
}

void SetCounters(benchmark::State& state, const FrameTally& quiet, const FrameTally& spawning, std::int64_t segments) {
    double segmentSeconds =
        segments > 0 ? (spawning.seconds - quiet.MeanSeconds() * static_cast<double>(spawning.frames)) / segments : 0.0;
    state.counters["segment_us"] = segmentSeconds * 1e6;
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["spawn_frame_us"] = spawning.MeanSeconds() * 1e6;
    state.counters["quiet_frame_us"] = quiet.MeanSeconds() * 1e6;
    state.counters["quiet_allocs/frame"] = quiet.AllocationsPerFrame();
}

void BM_SegmentSpawn(benchmark::State& state) {
    BenchWorld world;
    std::int64_t segments = 0;
    FrameTally quiet;
    FrameTally spawning;
    try {
        game::TrackManager& track = StartRun(world);
        FrameWatch watch(track);
        world.Step(kPlayFrames);
        world.TraceOneFrameWhenAsked();
        watch.ResetSegments();
        for (auto _ : state) {
            watch.Before();
            const MeasuredFrame frame = StepMeasured(world.GetEngine());
            state.SetIterationTime(frame.seconds);
            if (!watch.Saved()) {  // a frame that saved the profile is neither
                (watch.Spawned() ? spawning : quiet).Add(frame.seconds, frame.allocations);
            }
        }
        segments = watch.Segments();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    SetCounters(state, quiet, spawning, segments);
    ForgetGameState();
}

}  // namespace

BENCHMARK(BM_SegmentSpawn)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace bench
