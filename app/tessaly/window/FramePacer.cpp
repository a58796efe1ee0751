/*
 * Sleeps the calling thread until a frame's slot and times the gap between calls, keeping both the
 * schedule and the measurement on one steady clock.
 */
#include "app/tessaly/window/FramePacer.h"

#include <thread>  // sleep_until

namespace tessaly::window {

double FramePacer::NextFrame(int targetFrameRate) {
    if (targetFrameRate > 0) {
        auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        Clock::time_point due = _next + slot;
        Clock::time_point now = Clock::now();
        _next = now > due ? now : due;
        std::this_thread::sleep_until(_next);
    }
    Clock::time_point now = Clock::now();
    double elapsed = std::chrono::duration<double>(now - _last).count();
    _last = now;
    // Keeps the schedule current while unpaced, so a later positive target counts its first slot
    // from here.
    if (targetFrameRate <= 0) {
        _next = now;
    }
    return elapsed;
}

}  // namespace tessaly::window
