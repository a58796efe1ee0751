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

namespace detail {

struct FrameClocks {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
};

}  // namespace detail

class Time {
public:
    // Seconds; the frame delta is clamped by the loop before it reaches here.
    static float DeltaTime() { return s_frame.deltaTime; }
    static float UnscaledDeltaTime() { return s_frame.unscaledDeltaTime; }
    static double TimeSinceStart() { return s_frame.time; }  // scaled time since the engine started
    static double UnscaledTime() { return s_frame.unscaledTime; }
    // Monotonic seconds since the engine started. Headless runs advance it with the fixed
    // step, so realtime waits are reproducible there too.
    static double RealtimeSinceStartup() { return s_frame.realtime; }
    static float TimeScale() { return s_frame.timeScale; }
    static void SetTimeScale(float scale);   // negative values are taken as 0
    static std::int64_t FrameCount() { return s_frame.frameCount; }
    static int TargetFrameRate();            // -1: as fast as the platform allows
    static void SetTargetFrameRate(int fps);

    static std::chrono::system_clock::time_point UtcNow();
    static std::chrono::system_clock::time_point LocalNow();
    static void SetWallClock(WallClock clock);

    // Frame loop only.
    static void Advance(double unscaledDelta, double realDelta);
    static void Reset();

private:
    // The frame's clocks, read inline: components ask for them every frame.
    static inline detail::FrameClocks s_frame;
};

}  // namespace engine
