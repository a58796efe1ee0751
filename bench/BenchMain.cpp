// The benchmark program: Google Benchmark's console report, then the figures set against the
// game's targets. Only warnings and errors of the engine's log reach the console, so the
// figures are not buried under start-up lines and a benchmark that went wrong still says so.

#include <benchmark/benchmark.h>
#include <unistd.h>  // isatty

#include "bench/TargetsReporter.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench::TargetsReporter reporter(::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                            : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
