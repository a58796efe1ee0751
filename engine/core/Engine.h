#pragma once
// Engine: owns one run of the frame loop. Creating it resets the engine's process-wide
// state (time, input, scenes, tasks, cached assets, preferences in memory); destroying it
// tears every scene down, calling OnDisable and OnDestroy, and drops suspended tasks.
// Only one Engine lives at a time.

#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

class Renderer;

class Engine {
public:
    // The longest frame the game ever sees: after a stall the world steps by at most this,
    // or a hitch would teleport the runner through obstacles.
    static constexpr double kMaxFrameDelta = 0.1;
    // The headless and test step.
    static constexpr double kFixedStep = 1.0 / 30.0;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame. `realDelta` is the wall time since the last frame (negative: same as delta).
    void Step(double delta = kFixedStep, double realDelta = -1.0);
    // RunFrames without a frame limit: until the game asks to quit.
    static constexpr std::int64_t kUntilQuit = std::numeric_limits<std::int64_t>::max();

    // The game's run loop on a fixed delta: steps up to `frames` frames, calling `afterFrame`
    // after each Step, and stops early once the game asked to quit. An `afterFrame` that
    // returns bool ends the loop by returning true, for a caller waiting on a state of its own.
    // Returns the number of frames run.
    template <class AfterFrame>
    std::int64_t RunFrames(std::int64_t frames, double delta, AfterFrame&& afterFrame);
    std::int64_t RunFrames(std::int64_t frames, double delta = kFixedStep) {
        return RunFrames(frames, delta, [] {});
    }

    bool QuitRequested() const;

    // What draws each frame's end; not owned, and must outlive its use here. Null: the null
    // renderer's nothing.
    void SetRenderer(Renderer* renderer) { _renderer = renderer; }

    // Application events from the platform, delivered to every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Tells every active component the application is quitting; done once.
    void SendApplicationQuit();

private:
    bool _quitSent = false;
    Renderer* _renderer = nullptr;
};

template <class AfterFrame>
std::int64_t Engine::RunFrames(std::int64_t frames, double delta, AfterFrame&& afterFrame) {
    std::int64_t run = 0;
    while (run < frames && !QuitRequested()) {
        Step(delta);
        ++run;
        if constexpr (std::is_same_v<std::invoke_result_t<AfterFrame&>, bool>) {
            if (afterFrame()) {
                break;
            }
        } else {
            afterFrame();
        }
    }
    return run;
}

}  // namespace engine
