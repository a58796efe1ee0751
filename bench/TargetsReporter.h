#pragma once
// The console report, followed by the figures set against the game's performance targets:
//   a steady-state frame of a run below 50 us (and at most 15 us), with no heap allocation in a
//   frame that spawns nothing; at 20 segments ahead at most 3 times the frame at 5; an engine
//   frame of at most 6 ns per plain component at 1,000 and 12 ns at 10,000; PlayerData.Save within twice a hand-written write and sync of the same bytes;
//   a scrolling frame of a recycling list of 1,000 rows (and of its bare scroll view) with no heap
//   allocation and a pool of 10 cells; start-up to the first state below 100 ms headless; sending
//   one analytics event with default parameters allocates nothing beyond the event's own.
// A target a benchmark cannot measure yet, or that was filtered out, is listed as such.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class TargetsReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    struct Figure {
        double seconds = 0.0;  // real time per iteration
        benchmark::UserCounters counters;
    };

    const Figure* Find(const std::string& name) const;
    void PrintFrameTargets(std::ostream& out) const;
    void PrintAheadTargets(std::ostream& out, const Figure* atFive) const;
    void PrintSegmentFigures(std::ostream& out) const;
    void PrintEngineFrameTargets(std::ostream& out) const;
    void PrintRecycleListTarget(std::ostream& out) const;
    void PrintSaveTarget(std::ostream& out) const;
    void PrintStartUpTarget(std::ostream& out) const;
    void PrintAnalyticsTarget(std::ostream& out) const;

    std::map<std::string, Figure> _figures;
};

}  // namespace bench
