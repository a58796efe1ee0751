/*
 * Keeps the frame clocks, and a wall clock that can be replaced for dates. Advance adds one
 * frame's deltas to the clocks that the header reads inline, while the target frame rate and the
 * wall clock live in a function-local static built on first use.
 */
#include "engine/core/Time.h"

#include <ctime>

namespace engine {
namespace {

struct TimeState {
    int targetFrameRate = -1;
    WallClock clock = WallClock::System();
};

TimeState& State() {
    static TimeState state;
    return state;
}

int SystemLocalOffset(std::chrono::system_clock::time_point at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

WallClock WallClock::System() {
    return WallClock{[] { return std::chrono::system_clock::now(); }, SystemLocalOffset};
}

WallClock WallClock::Fixed(std::chrono::system_clock::time_point at, int localOffsetSeconds) {
    return WallClock{[at] { return at; }, [localOffsetSeconds](auto) { return localOffsetSeconds; }};
}

void Time::SetTimeScale(float scale) { s_frame.timeScale = scale < 0.0f ? 0.0f : scale; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

std::chrono::system_clock::time_point Time::UtcNow() { return State().clock.utcNow(); }

std::chrono::system_clock::time_point Time::LocalNow() {
    // One reading serves both uses, so the offset fits the very instant it is added to, even
    // beside a daylight saving change.
    auto now = State().clock.utcNow();
    return now + std::chrono::seconds(State().clock.localOffsetSeconds(now));
}

void Time::SetWallClock(WallClock clock) { State().clock = std::move(clock); }

void Time::Advance(double unscaledDelta, double realDelta) {
    detail::FrameClocks& s = s_frame;
    s.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    // At scale 0.5 an unscaled delta of 0.02 gives 0.01 here.
    s.deltaTime = static_cast<float>(unscaledDelta * s.timeScale);
    s.unscaledTime += unscaledDelta;
    s.time += unscaledDelta * s.timeScale;
    s.realtime += realDelta;
    ++s.frameCount;
}

void Time::Reset() {
    // Also drops a clock given to SetWallClock, back to the system one.
    State() = TimeState{};
    s_frame = detail::FrameClocks{};
}

}  // namespace engine
