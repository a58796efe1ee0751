// One event delivered with the game's default parameters, as the analytics manager delivers it:
// the default map is built once, the backend logger folds it in and crosses the native bridge,
// the Firebase logger sends the name. The SDK stand-ins record the calls, writing no file.
// Reported beside the allocations of building the event alone.

#include <benchmark/benchmark.h>

#include <memory>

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

void Report(benchmark::State& state, const AllocationScope& allocations) {
    auto count = static_cast<double>(allocations.Count());
    state.counters["allocs"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

void BM_AnalyticsBuildEvent(benchmark::State& state) {
    engine::Engine engine;
    AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Death());
    }
    Report(state, allocations);
}

void BM_AnalyticsSendEventWithDefaults(benchmark::State& state) {
    TempFolder folder;
    engine::Settings::Set("data_dir", folder.Path().string());
    engine::Engine engine;
    sdk::AnalyticsSdkOptions options;
    options.firebaseAvailableAfterFrames = 0;
    sdk::AnalyticsSdk::Install(options);
    game::FirebaseManager::Instance().Initialize().Forget();
    auto provider = std::make_shared<game::AnalyticsLoggerProvider>();
    provider->Init().Forget();
    std::vector<std::shared_ptr<analytics::IAnalyticsLogger>> loggers = provider->GetLoggersList();
    std::shared_ptr<game::DeathEvent> event = Death();
    AllocationScope allocations;
    for (auto _ : state) {
        analytics::ParameterMap defaults = provider->GetDefaultParameters();
        for (const auto& logger : loggers) {
            logger->Track(*event, defaults);
        }
        state.PauseTiming();
        sdk::AnalyticsSdk::ClearCalls();
        state.ResumeTiming();
    }
    Report(state, allocations);
    sdk::AnalyticsSdk::Uninstall();
    game::FirebaseManager::ResetInstance();
}

BENCHMARK(BM_AnalyticsBuildEvent);
BENCHMARK(BM_AnalyticsSendEventWithDefaults);

}  // namespace
}  // namespace bench
