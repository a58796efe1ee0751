#pragma once
// Frame time as the game reads it. The frame loop is the only writer (Advance);
// everything else reads. Scaled time stands still while the time scale is 0.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

// Wall time for dates (UTC and local). Tests inject a fixed or stepping clock.
struct WallClock {
    std::function<std::chrono::system_clock::time_point()> utcNow;
    // Offset of local time from UTC, in seconds, at the given instant.
    std::function<int(std::chrono::system_clock::time_point)> localOffsetSeconds;

    static WallClock System();
    static WallClock Fixed(std::chrono::system_clock::time_point at, int localOffsetSeconds = 0);
};

class Time {
public:
    // Seconds; the frame delta is clamped by the loop before it reaches here.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();          // scaled time since the engine started
    static double UnscaledTime();
    // Monotonic seconds since the engine started. Headless runs advance it with the fixed
    // step, so realtime waits are reproducible there too.
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);   // negative values are taken as 0
    static std::int64_t FrameCount();
    static int TargetFrameRate();            // -1: as fast as the platform allows
    static void SetTargetFrameRate(int fps);

    static std::chrono::system_clock::time_point UtcNow();
    static std::chrono::system_clock::time_point LocalNow();
    static void SetWallClock(WallClock clock);

    // Frame loop only.
    static void Advance(double unscaledDelta, double realDelta);
    static void Reset();
};

}  // namespace engine
