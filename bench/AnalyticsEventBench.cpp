// One event delivered with the game's default parameters by the analytics manager's delivery
// (ProcessEvent, what its queue runs for each event): the default map is made for the event, the backend logger folds it in and crosses the native
// bridge, the Firebase logger sends the name, and the SDK stand-ins record the calls.
//
// A new event is built for each send, as the game does, outside the timed part; the
// allocations reported are those of the send alone ("allocs"), beside those of building the
// event ("build_allocs", the event's own). The same figures are taken with the stand-ins also
// appending each call to the event file, as on desktop, and for one event sent again and again
// (the shape measured before events were built anew each time).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>  // getenv, strtoul
#include <memory>

#include "analytics/AnalyticsManager.h"
#include "analytics/game/AnalyticsLoggerProvider.h"
#include "analytics/game/DeathEvent.h"
#include "analytics/game/FirebaseManager.h"
#include "bench/AllocationCounter.h"
#include "bench/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace bench {
namespace {

std::shared_ptr<game::DeathEvent> Death() {
    return std::make_shared<game::DeathEvent>("Rook", "Barrier", 12, 0, 3400, 250.5F, "run-1", "Bridge");
}

void Report(benchmark::State& state, std::uint64_t allocations, const char* name = "allocs") {
    state.counters[name] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_AnalyticsBuildEvent(benchmark::State& state) {
    engine::Engine engine;
    AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Death());
    }
    Report(state, allocations.Count());
}

enum class Shape { NewEvent, NewEventToFile, SameEvent };

constexpr int kWarmUpSends = 256;

void SendEvents(benchmark::State& state, Shape shape) {
    TempFolder folder;
    engine::Settings::Set("data_dir", folder.Path().string());
    engine::Engine engine;
    sdk::AnalyticsSdkOptions options;
    options.firebaseAvailableAfterFrames = 0;
    if (shape == Shape::NewEventToFile) {
        options.eventFile = folder.Path() / "analytics_events.jsonl";
    }
    sdk::AnalyticsSdk::Install(options);
    game::FirebaseManager::Instance().Initialize().Forget();
    auto provider = std::make_shared<game::AnalyticsLoggerProvider>();
    analytics::AnalyticsManager& manager = analytics::AnalyticsManager::Instance();
    manager.Init(provider, provider, provider, provider).Forget();
    std::shared_ptr<game::DeathEvent> event = Death();
    // The steady state: the stand-ins' call logs have been round once and kept storage is warm.
    for (int i = 0; i < kWarmUpSends; ++i) {
        event = shape == Shape::SameEvent ? event : Death();
        manager.ProcessEvent(*event);
    }
    // With TESSALY_BENCH_TRACE_ALLOCATIONS=N, one more send prints its first N allocations.
    if (const char* limit = std::getenv("TESSALY_BENCH_TRACE_ALLOCATIONS")) {
        event = shape == Shape::SameEvent ? event : Death();
        AllocationCounter::TraceNext(static_cast<std::uint32_t>(std::strtoul(limit, nullptr, 10)));
        manager.ProcessEvent(*event);
        AllocationCounter::TraceNext(0);
    }
    std::uint64_t sendAllocations = 0;
    std::uint64_t buildAllocations = 0;
    for (auto _ : state) {
        if (shape != Shape::SameEvent) {
            state.PauseTiming();
            event.reset();  // the last one goes, as a delivered event does
            AllocationScope building;
            event = Death();
            buildAllocations += building.Count();
            state.ResumeTiming();
        }
        AllocationScope sending;
        manager.ProcessEvent(*event);
        sendAllocations += sending.Count();
    }
    Report(state, sendAllocations);
    Report(state, buildAllocations, "build_allocs");
    event.reset();
    analytics::AnalyticsManager::ResetInstance();
    sdk::AnalyticsSdk::Uninstall();
    game::FirebaseManager::ResetInstance();
}

void BM_AnalyticsSendEventWithDefaults(benchmark::State& state) {
    SendEvents(state, Shape::NewEvent);
}

void BM_AnalyticsSendEventToFile(benchmark::State& state) {
    SendEvents(state, Shape::NewEventToFile);
}

void BM_AnalyticsSendSameEventAgain(benchmark::State& state) {
    SendEvents(state, Shape::SameEvent);
}

BENCHMARK(BM_AnalyticsBuildEvent);
BENCHMARK(BM_AnalyticsSendEventWithDefaults);
BENCHMARK(BM_AnalyticsSendEventToFile);
BENCHMARK(BM_AnalyticsSendSameEventAgain);

}  // namespace
}  // namespace bench
