#include "app/tessaly/bot/SessionClock.h"

#include <chrono>

namespace tessaly::bot {
namespace {

// 2026-01-01 00:00:00 UTC.
constexpr std::chrono::seconds kStart{1767225600};

}  // namespace

engine::WallClock SessionClock() {
    using namespace std::chrono;
    // Local time is UTC, so the machine's zone does not reach the session either.
    return engine::WallClock{
        [] {
            const auto elapsed = duration_cast<system_clock::duration>(
                duration<double>(engine::Time::RealtimeSinceStartup()));
            return system_clock::time_point{kStart} + elapsed;
        },
        [](system_clock::time_point) { return 0; }};
}

}  // namespace tessaly::bot
