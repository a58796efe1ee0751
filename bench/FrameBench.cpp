// One engine frame of a scene of plain components in steady state: every Start behind it and
// every buffer of the frame grown to its size. Targets: no heap allocation in the frame, and
// a frame well inside the budget (a run's whole frame below 50 us). The pooled variant adds as
// many objects put away before their first frame, as object pools keep them: their components
// wait for their Start through every frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BenchWorld.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace bench {
namespace {

// Enough frames for every Start to have run and for the frame's buffers to have grown.
constexpr int kWarmUpFrames = 60;

// The least a component does each frame: it reads the frame's time.
class PlainComponent : public engine::Component {
protected:
    void Update() override { _elapsed += engine::Time::DeltaTime(); }

private:
    float _elapsed = 0.0f;
};

void RunFrames(benchmark::State& state, BenchWorld& world, std::int64_t components) {
    world.Step(kWarmUpFrames);
    world.TraceOneFrameWhenAsked();
    AllocationScope allocations;
    for (auto _ : state) {
        world.GetEngine().Step();
    }
    // Read before the counters are set: setting one allocates.
    auto allocationCount = static_cast<double>(allocations.Count());
    auto allocatedBytes = static_cast<double>(allocations.Bytes());
    state.counters["allocs/frame"] = benchmark::Counter(allocationCount, benchmark::Counter::kAvgIterations);
    state.counters["bytes/frame"] = benchmark::Counter(allocatedBytes, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * components);
}

void MakePlain(std::int64_t count, bool putAway) {
    for (std::int64_t i = 0; i < count; ++i) {
        engine::SceneObject& object = engine::SceneObject::Create("Plain " + std::to_string(i));
        object.AddComponent<PlainComponent>();
        object.SetActive(!putAway);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    BenchWorld world;
    MakePlain(state.range(0), false);
    RunFrames(state, world, state.range(0));
}

void BM_EngineFramePooled(benchmark::State& state) {
    BenchWorld world;
    MakePlain(state.range(0), false);
    MakePlain(state.range(0), true);
    RunFrames(state, world, state.range(0));
}

}  // namespace

BENCHMARK(BM_EngineFrame)->ArgName("components")->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFramePooled)->ArgName("components")->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace bench
