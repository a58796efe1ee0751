#pragma once
// Engine: owns one run of the frame loop. Creating it resets the engine's process-wide
// state (time, input, scenes, tasks, cached assets, preferences in memory); destroying it
// tears every scene down, calling OnDisable and OnDestroy, and drops suspended tasks.
// Only one Engine lives at a time.

#include <cstdint>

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
    // Steps up to `frames` frames on a fixed delta, stopping early when the game asked to
    // quit; returns the number of frames run.
    std::int64_t RunFrames(std::int64_t frames, double delta = kFixedStep);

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

}  // namespace engine
