#include "engine/core/Time.h"

#include <ctime>

namespace engine {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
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

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().realtime; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
std::int64_t Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

std::chrono::system_clock::time_point Time::UtcNow() { return State().clock.utcNow(); }

std::chrono::system_clock::time_point Time::LocalNow() {
    auto now = State().clock.utcNow();
    return now + std::chrono::seconds(State().clock.localOffsetSeconds(now));
}

void Time::SetWallClock(WallClock clock) { State().clock = std::move(clock); }

void Time::Advance(double unscaledDelta, double realDelta) {
    TimeState& s = State();
    s.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    s.deltaTime = static_cast<float>(unscaledDelta * s.timeScale);
    s.unscaledTime += unscaledDelta;
    s.time += unscaledDelta * s.timeScale;
    s.realtime += realDelta;
    ++s.frameCount;
}

void Time::Reset() { State() = TimeState{}; }

}  // namespace engine
