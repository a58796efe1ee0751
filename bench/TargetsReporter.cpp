/*
 * Collects benchmark figures while the run is going and sets them against fixed targets once it is
 * over. ReportRuns hands each batch to the console reporter and keeps one time and one set of
 * counters per benchmark name in _figures. Finalize then calls the Print methods, which look
 * figures up by exact name and write aligned rows. They only read the map, so it has to be filled
 * before Finalize. A benchmark with no figure gives a "not run" row, and a missed target changes
 * only the printed text.
 */
#include "bench/TargetsReporter.h"

#include <cstdio>  // snprintf
#include <ostream>
#include <utility>  // pair

namespace bench {
namespace {

// Compared with a strict <, while the steady target below uses <=. A frame of 20 us meets this one
// and misses the other.
constexpr double kRunFrameTargetSeconds = 50e-6;
// The frame visits only what has work: a steady run frame well inside the budget, a frame
// that grows about linearly with the track ahead, and a few ns per plain component.
constexpr double kSteadyRunFrameTargetSeconds = 15e-6;
// Largest allowed quotient of the frame at 20 segments over the frame at 5. Four times the
// segments may cost at most three times the time.
constexpr double kAheadTargetRatio = 3.0;
constexpr double kSaveTargetRatio = 2.0;
constexpr double kStartUpTargetSeconds = 100e-3;
// A window of 5 rows with 2 border rows on each side and a spare: the pool the list keeps.
constexpr double kRecycleListCells = 10.0;

std::string Duration(double seconds) {
    char text[32] = {};
    if (seconds < 1e-3) {
        std::snprintf(text, sizeof(text), "%.2f us", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof(text), "%.2f ms", seconds * 1e3);
    }
    return text;
}

// Keeps three significant digits for display only. Verdicts compare the unrounded value, so a
// ratio of 3.004 prints as "3" and still misses a limit of 3.
std::string Number(double value) {
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%.3g", value);
    return text;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

// The widths are minimums: a longer text pushes the later columns right instead of being cut. The
// whole line must fit in 255 characters, which leaves 150 for the target when the first two
// columns keep their width.
void Row(std::ostream& out, const std::string& what, const std::string& figure, const std::string& target) {
    char text[256] = {};
    std::snprintf(text, sizeof(text), "  %-48s %-52s %s\n", what.c_str(), figure.c_str(), target.c_str());
    out << text;
}

// Looks up without inserting. A counter the benchmark did not set reads as 0.0.
double Counter(const benchmark::UserCounters& counters, const std::string& name) {
    auto found = counters.find(name);
    return found != counters.end() ? found->second.value : 0.0;
}

}  // namespace

// The base class goes first, so the usual console table appears as if this reporter added nothing.
void TargetsReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // Drops failed runs, runs without iterations, which would divide by zero below, and
        // aggregates other than the median, such as mean and stddev.
        bool usable = !run.error_occurred && run.iterations > 0 &&
                      (run.run_type == Run::RT_Iteration || run.aggregate_name == "median");
        if (!usable) {
            continue;
        }
        // Repetitions report their median under the plain name, so it replaces each single run.
        std::string name = run.run_type == Run::RT_Iteration ? run.benchmark_name() : run.run_name.str();
        // The accumulated time is a total in seconds, so 0.5 s over 10,000 iterations is stored as
        // 50 us. Assignment overwrites, so the last usable report for a name wins.
        _figures[name] = Figure{run.real_accumulated_time / static_cast<double>(run.iterations), run.counters};
    }
}

// The library calls this after the last benchmark, when _figures is complete. The target rows go
// to the same stream as the table.
void TargetsReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nTargets (a benchmark reports, it never fails)\n";
    PrintFrameTargets(out);
    PrintRecycleListTarget(out);
    PrintSaveTarget(out);
    PrintStartUpTarget(out);
    PrintAnalyticsTarget(out);
}

// Returns a pointer into the map, or null for a name that was never stored. The name must include
// the suffixes the library appends, such as "/manual_time" for benchmarks that time themselves.
const TargetsReporter::Figure* TargetsReporter::Find(const std::string& name) const {
    auto found = _figures.find(name);
    return found != _figures.end() ? &found->second : nullptr;
}

void TargetsReporter::PrintFrameTargets(std::ostream& out) const {
    const Figure* run = Find("BM_RunFrame/manual_time");
    if (run != nullptr) {
        // One time gets two verdicts: 20 us prints "< 50.00 us: met, <= 15.00 us: MISSED".
        Row(out, "steady-state frame of a run", Duration(run->seconds),
            "< " + Duration(kRunFrameTargetSeconds) + ": " + Verdict(run->seconds < kRunFrameTargetSeconds) +
                ", <= " + Duration(kSteadyRunFrameTargetSeconds) + ": " +
                Verdict(run->seconds <= kSteadyRunFrameTargetSeconds));
        const double quietAllocations = Counter(run->counters, "quiet_allocs/frame");
        // The counter is in microseconds and Duration wants seconds, hence the 1e-6. The
        // allocation figure is per frame and compared with exactly zero, so even an average of
        // 0.01 misses.
        Row(out, "frame of a run that spawns nothing",
            Duration(Counter(run->counters, "quiet_frame_us") * 1e-6) + ", " + Number(quietAllocations) +
                " allocations",
            std::string("0 allocations: ") + Verdict(quietAllocations == 0.0));
        Row(out, "frame of a run with a move or a power-up taken",
            Duration(Counter(run->counters, "action_frame_us") * 1e-6) + ", " +
                Number(Counter(run->counters, "action_allocs/frame")) + " allocations",
            "reported only");
    } else {
        Row(out, "steady-state frame of a run", "not run", "< " + Duration(kRunFrameTargetSeconds));
    }
    // run may be null here; the callee then prints the longer tracks without a ratio.
    PrintAheadTargets(out, run);
    PrintSegmentFigures(out);
    PrintEngineFrameTargets(out);
}

void TargetsReporter::PrintAheadTargets(std::ostream& out, const Figure* atFive) const {
    // The text is both part of the benchmark's registered name and part of the printed label, so
    // it must match the registered argument exactly.
    for (const char* segments : {"10", "20"}) {
        const Figure* ahead = Find(std::string("BM_RunFrameAhead/segments:") + segments + "/manual_time");
        const std::string what = std::string("frame of a run, ") + segments + " segments ahead";
        if (ahead == nullptr) {
            Row(out, what, "not run", "");
            continue;
        }
        // Without a positive base time there is nothing to divide by, so the row shows the plain
        // time and gives no verdict.
        if (atFive == nullptr || atFive->seconds <= 0.0) {
            Row(out, what, Duration(ahead->seconds), "against 5 ahead: not run");
            continue;
        }
        // With 10 us at 5 segments and 28 us at 20, the ratio is 2.8 and the target of 3 is met.
        const double ratio = ahead->seconds / atFive->seconds;
        // Only the 20-segment row has a limit; the 10-segment row shows its ratio for information.
        const bool judged = std::string(segments) == "20";
        Row(out, what, Duration(ahead->seconds) + " = " + Number(ratio) + "x the frame at 5",
            judged ? "<= " + Number(kAheadTargetRatio) + "x: " + Verdict(ratio <= kAheadTargetRatio)
                   : std::string("reported only"));
    }
}

void TargetsReporter::PrintEngineFrameTargets(std::ostream& out) const {
    struct EngineFrame {
        const char* name;
        const char* what;
        double components;
        double targetSecondsEach;  // 0: reported only
    };
    // The component count must agree with the number in the name, because it is the divisor for
    // the time of each component. The pooled row divides by its 1000 plain components, so its
    // figure also carries the cost of the pooled ones.
    const EngineFrame frames[] = {
        {"BM_EngineFrame/components:100", "engine frame, 100 plain components", 100, 0.0},
        {"BM_EngineFrame/components:1000", "engine frame, 1000 plain components", 1000, 6e-9},
        {"BM_EngineFrame/components:10000", "engine frame, 10000 plain components", 10000, 12e-9},
        {"BM_EngineFrame/components:100000", "engine frame, 100000 plain components", 100000, 0.0},
        {"BM_EngineFramePooled/components:1000", "engine frame, 1000 plain and 1000 pooled", 1000, 0.0},
    };
    for (const EngineFrame& wanted : frames) {
        const Figure* frame = Find(wanted.name);
        if (frame == nullptr) {
            Row(out, wanted.what, "not run", "");
            continue;
        }
        const double allocations = Counter(frame->counters, "allocs/frame");
        // A 5 us frame over 1000 components is 5 ns each, within the 6 ns target of that row.
        const double each = frame->seconds / wanted.components;
        // Every size is judged on allocations; the time verdict is added only where the table
        // holds a target above zero.
        std::string target = std::string("0 allocations: ") + Verdict(allocations == 0.0);
        if (wanted.targetSecondsEach > 0.0) {
            target += ", <= " + Number(wanted.targetSecondsEach * 1e9) +
                      " ns each: " + Verdict(each <= wanted.targetSecondsEach);
        }
        Row(out, wanted.what,
            Duration(frame->seconds) + " (" + Number(each * 1e9) + " ns each), " + Number(allocations) +
                " allocations",
            target);
    }
}

void TargetsReporter::PrintSegmentFigures(std::ostream& out) const {
    const Figure* spawn = Find("BM_SegmentSpawn/manual_time");
    if (spawn == nullptr) {
        Row(out, "spawning one segment", "not run", "reported only");
        return;
    }
    // Both values come from counters; the benchmark's own time per iteration is not printed.
    Row(out, "spawning one segment",
        Duration(Counter(spawn->counters, "segment_us") * 1e-6) + " above a quiet frame, " +
            Number(Counter(spawn->counters, "segments")) + " segments",
        "reported only");
    double quietAllocations = Counter(spawn->counters, "quiet_allocs/frame");
    Row(out, "track frame that spawns nothing (track only)",
        Duration(Counter(spawn->counters, "quiet_frame_us") * 1e-6) + ", " + Number(quietAllocations) + " allocations",
        std::string("0 allocations: ") + Verdict(quietAllocations == 0.0));
}

void TargetsReporter::PrintRecycleListTarget(std::ostream& out) const {
    const Figure* bare = Find("BM_RecycleListScrollFrame/list:0");
    const Figure* list = Find("BM_RecycleListScrollFrame/list:1");
    // Both variants are needed, since the bare view is the baseline for the list. If either is
    // absent, one "not run" row stands for the pair.
    if (bare == nullptr || list == nullptr) {
        Row(out, "scrolling frame of a recycling list, 1,000 rows", "not run", "");
        return;
    }
    const double bareAllocations = Counter(bare->counters, "allocs/frame");
    const double listAllocations = Counter(list->counters, "allocs/frame");
    const double cells = Counter(list->counters, "cells");
    Row(out, "scrolling frame of the bare scroll view",
        Duration(bare->seconds) + ", " + Number(bareAllocations) + " allocations",
        std::string("0 allocations: ") + Verdict(bareAllocations == 0.0));
    // The cell count is tested for equality, not as an upper limit: 10 is met, while 9 and 11 are
    // both missed. Whole numbers this small are exact in a double.
    Row(out, "scrolling frame of a recycling list, 1,000 rows",
        Duration(list->seconds) + ", " + Number(listAllocations) + " allocations, " + Number(cells) + " cells",
        std::string("0 allocations: ") + Verdict(listAllocations == 0.0) + ", " + Number(kRecycleListCells) +
            " cells: " + Verdict(cells == kRecycleListCells));
}

void TargetsReporter::PrintSaveTarget(std::ostream& out) const {
    const Figure* save = Find("BM_PlayerDataSave");
    const Figure* byHand = Find("BM_WriteAndSyncByHand");
    if (save == nullptr || byHand == nullptr) {
        Row(out, "PlayerData.Save against write+fsync by hand", "not run", "");
        return;
    }
    // A save of 3 ms against 2 ms by hand gives 1.5x, which meets the limit of 2x.
    double ratio = save->seconds / byHand->seconds;
    Row(out, "PlayerData.Save against write+fsync by hand",
        Duration(save->seconds) + " / " + Duration(byHand->seconds) + " = " + Number(ratio) + "x",
        "<= " + Number(kSaveTargetRatio) + "x: " + Verdict(ratio <= kSaveTargetRatio));
    // Reached only when both save benchmarks have figures; the read time has no target of its own.
    const Figure* read = Find("BM_PlayerDataRead");
    Row(out, "PlayerData.Read", read != nullptr ? Duration(read->seconds) : "not run", "reported only");
}

void TargetsReporter::PrintStartUpTarget(std::ostream& out) const {
    for (const char* kind : {"first_run", "returning_player"}) {
        const Figure* startUp = Find(std::string("BM_StartUpToFirstState/") + kind + "/manual_time");
        std::string what = std::string("start-up to the first state, ") + kind;
        if (startUp == nullptr) {
            Row(out, what, "not run", "");
            continue;
        }
        // The limit is strict, so exactly 100 ms counts as missed.
        Row(out, what, Duration(startUp->seconds),
            "< " + Duration(kStartUpTargetSeconds) + ": " + Verdict(startUp->seconds < kStartUpTargetSeconds));
    }
}

void TargetsReporter::PrintAnalyticsTarget(std::ostream& out) const {
    // The first element spells out the pair type so the loop can deduce its list; the second takes
    // its type from it.
    for (const auto& [name, what] :
         {std::pair<const char*, const char*>{"BM_AnalyticsSendEventWithDefaults", "one analytics event with defaults"},
          {"BM_AnalyticsSendEventToFile", "the same, with the desktop event file"}}) {
        const Figure* send = Find(name);
        if (send == nullptr) {
            Row(out, what, "not run", "");
            continue;
        }
        // Only allocations beyond the event's own are judged. Those made in building it appear in
        // brackets for comparison.
        const double allocations = Counter(send->counters, "allocs");
        Row(out, what,
            Duration(send->seconds) + ", " + Number(allocations) + " allocations beyond the event's own (" +
                Number(Counter(send->counters, "build_allocs")) + ")",
            std::string("0 beyond the event's own: ") + Verdict(allocations == 0.0));
    }
}

}  // namespace bench
