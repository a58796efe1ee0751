#pragma once
// FramePacer: holds the loop to the game's target frame rate and measures each frame. At a
// positive target it sleeps until the next frame's slot; slots follow on from each other, so
// a sleep that overshoots is made up by the next one, but after a stall longer than a frame
// the schedule starts again from now rather than rushing to catch up. At -1 (or 0) it does
// not wait: the window's vsync, when it has one, paces the frames.

#include <chrono>

namespace tessaly::window {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer() : _last(Clock::now()), _next(_last) {}

    // Waits for the next slot at `targetFrameRate` and returns the seconds since the last call
    // (or since construction), unclamped: the engine clamps what the game sees.
    double NextFrame(int targetFrameRate);

private:
    Clock::time_point _last;
    Clock::time_point _next;
};

}  // namespace tessaly::window
