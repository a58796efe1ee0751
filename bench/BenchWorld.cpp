/*
 * Sets up the global settings, then an engine that runs on them, and undoes both in reverse. The
 * settings are process-wide, so two of these worlds alive together would share the later one's
 * data folder.
 */
#include "bench/BenchWorld.h"

#include <cstdlib>  // getenv, strtoul

#include "bench/AllocationCounter.h"
#include "engine/core/Settings.h"

namespace bench {

void LoadSettings(const TempFolder& dataFolder) {
    engine::Settings::Reset();
    engine::Settings::Load();
    // Set last, or loading the config could put its own folder back.
    engine::Settings::Set("data_dir", dataFolder.Path().string());
}

BenchWorld::BenchWorld() {
    LoadSettings(_dataFolder);
    _engine = std::make_unique<engine::Engine>();
}

// The engine goes first: its teardown may still write to the data folder.
BenchWorld::~BenchWorld() {
    _engine.reset();
    engine::Settings::Reset();
}

void BenchWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _engine->Step();
    }
}

void BenchWorld::TraceOneFrameWhenAsked() {
    const char* limit = std::getenv("TESSALY_BENCH_TRACE_ALLOCATIONS");
    if (limit == nullptr) {
        return;
    }
    // Text that is not a number parses as 0: the frame is still stepped but prints nothing.
    AllocationCounter::TraceNext(static_cast<std::uint32_t>(std::strtoul(limit, nullptr, 10)));
    _engine->Step();
    AllocationCounter::TraceNext(0);
}

}  // namespace bench
