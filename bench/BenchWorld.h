#pragma once
// A fresh engine as the game has it at start-up: settings from the project's config with the
// data folder pointed at a temp folder of its own, removed afterwards.

#include <memory>

#include "bench/TempFolder.h"
#include "engine/core/Engine.h"

namespace bench {

// Points the settings at `dataFolder`, from a fresh load of the config.
void LoadSettings(const TempFolder& dataFolder);

class BenchWorld {
public:
    BenchWorld();
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    engine::Engine& GetEngine() { return *_engine; }
    const TempFolder& DataFolder() const { return _dataFolder; }
    void Step(int frames);
    // With TESSALY_BENCH_TRACE_ALLOCATIONS=N in the environment, steps one frame that prints
    // the backtraces of its first N allocations; otherwise does nothing.
    void TraceOneFrameWhenAsked();

private:
    TempFolder _dataFolder;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace bench
