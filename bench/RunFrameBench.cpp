// The whole frame of a run in the game scene, as a player has it: the game started as its
// executable starts it, the scripted player at the keys (its own look-ahead is part of the
// frame), the tutorial played through and then a run on the game's theme, measured after 60 s
// of that run, when the track has reached its speed. The runner cannot die here, so a lapse
// of the scripted player never ends the run being measured.
//
// Frames are told apart as the segment benchmark does: one that placed a segment, or made,
// loaded or let go of anything (objects in the scene, addressable references), spawned. A
// frame in which an arrow key reached the runner or the runner took a power-up was an action,
// which starts the move's tween and animation routine or the power-up's routine; one in which
// the rank rose saved the profile. The others are quiet. Targets: a frame below 50 us, no heap
// allocation in a quiet frame.
//
// The same frame with the track kept 10 or 20 segments ahead instead of the game's 5 (the
// tuning set on the track by the benchmark, as its scene data would set it) shows how the
// frame grows with what the scene holds: at 20 it should stay within 3 times the frame at 5.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/tessaly/GameStart.h"
#include "app/tessaly/bot/MenuPresser.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "bench/BenchWorld.h"
#include "bench/FrameWatch.h"
#include "bench/GameState.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/FieldCodec.h"
#include "engine/types/TypeRegistry.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/track/TrackManager.h"

namespace bench {
namespace {

constexpr int kFramesPerSecond = 30;
// The tutorial and the menus before the run take a few minutes of play at most.
constexpr int kMaxSetUpFrames = 10 * 60 * kFramesPerSecond;
constexpr int kRunSecondsBeforeMeasuring = 60;

bool MoveMade() {
    using engine::KeyCode;
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow}) {
        if (engine::Input::GetKeyDown(key)) {
            return true;
        }
    }
    return false;
}

game::CharacterInputController* Runner(game::TrackManager& track) {
    engine::SceneObject* runner = track.characterController.Get();
    return runner != nullptr ? runner->GetComponent<game::CharacterInputController>() : nullptr;
}

// Keeps the track `segments` ahead of the runner, through the field its scene data sets.
void SetSegmentsAhead(game::TrackManager& track, int segments) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(typeid(game::TrackManager));
    if (info == nullptr) {
        throw std::runtime_error("the track's type is not registered");
    }
    auto field = std::find_if(info->fields.begin(), info->fields.end(),
                              [](const engine::FieldInfo& f) { return f.name == "_desiredSegmentCount"; });
    if (field == info->fields.end()) {
        throw std::runtime_error("the track has no field for the segments ahead");
    }
    engine::LoadContext context("RunFrameBench");
    field->read(info->fromComponent(&track), nlohmann::json(segments), context);
}

// The track of a run on the game's theme that has gone on for `seconds`, with the runner
// made unable to die; `segmentsAhead` (0: the game's own) is set as the run starts.
game::TrackManager& PlayIntoARun(engine::Engine& gameEngine, tessaly::bot::MenuPresser& menus, int seconds,
                                 int segmentsAhead) {
    int runFrames = 0;
    game::TrackManager* reached = nullptr;
    gameEngine.RunFrames(kMaxSetUpFrames, engine::Engine::kFixedStep, [&] {
        menus.Tick();
        game::TrackManager* track = game::TrackManager::Instance();
        if (track == nullptr || !track->IsMoving() || track->IsTutorial()) {
            runFrames = 0;
            return false;
        }
        if (game::CharacterInputController* runner = Runner(*track)) {
            runner->CheatInvincible(true);
        }
        if (runFrames == 0 && segmentsAhead > 0) {
            SetSegmentsAhead(*track, segmentsAhead);
        }
        if (++runFrames == seconds * kFramesPerSecond) {
            reached = track;
        }
        return reached != nullptr;
    });
    if (reached == nullptr) {
        throw std::runtime_error("the scripted player never got " + std::to_string(seconds) + " s into a run");
    }
    return *reached;
}

void MeasureRunFrames(benchmark::State& state, int segmentsAhead) {
    ForgetGameState();
    BenchWorld world;
    tessaly::StartOptions options;
    options.seed = 1;
    options.firstScene = "main";
    options.scriptedPlayer = true;
    options.runs = 0;  // the runs go on for as long as the benchmark measures
    tessaly::bot::ScriptedPlayer* player = tessaly::StartGame(options);
    tessaly::bot::MenuPresser menus(world.GetEngine(), *player);

    FrameTally quiet;
    FrameTally actions;
    std::int64_t saves = 0;
    std::int64_t segments = 0;
    try {
        game::TrackManager& track = PlayIntoARun(world.GetEngine(), menus, kRunSecondsBeforeMeasuring, segmentsAhead);
        game::CharacterInputController* runnerOrNull = Runner(track);
        if (runnerOrNull == nullptr) {
            throw std::runtime_error("the run has no runner");
        }
        game::CharacterInputController& runner = *runnerOrNull;
        FrameWatch watch(track);
        world.TraceOneFrameWhenAsked();
        for (auto _ : state) {
            watch.Before();
            const std::size_t powerUpsBefore = runner.consumables().size();
            const MeasuredFrame frame = StepMeasured(world.GetEngine());
            state.SetIterationTime(frame.seconds);
            saves += watch.Saved() ? 1 : 0;
            if (!watch.Spawned() && !watch.Saved()) {
                const bool acted = MoveMade() || runner.consumables().size() != powerUpsBefore;
                (acted ? actions : quiet).Add(frame.seconds, frame.allocations);
            }
            if (!track.IsMoving()) {
                state.SkipWithError("the run stopped while it was measured");
                break;
            }
        }
        segments = watch.Segments();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    state.counters["quiet_frame_us"] = quiet.MeanSeconds() * 1e6;
    state.counters["quiet_allocs/frame"] = quiet.AllocationsPerFrame();
    state.counters["quiet_frames"] = static_cast<double>(quiet.frames);
    state.counters["action_frame_us"] = actions.MeanSeconds() * 1e6;
    state.counters["action_allocs/frame"] = actions.AllocationsPerFrame();
    state.counters["action_frames"] = static_cast<double>(actions.frames);
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["saves"] = static_cast<double>(saves);
    ForgetGameState();
}

void BM_RunFrame(benchmark::State& state) { MeasureRunFrames(state, 0); }

void BM_RunFrameAhead(benchmark::State& state) { MeasureRunFrames(state, static_cast<int>(state.range(0))); }

}  // namespace

BENCHMARK(BM_RunFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameAhead)->ArgName("segments")->Arg(10)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace bench
