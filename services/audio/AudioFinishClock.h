#pragma once
// AudioFinishClock: the finish waits of every playing handler on one clock. A handler asks to
// be finished once scaled game time has moved on by its wait; the clock checks once a frame,
// in the task stage (where a delay would resume), and finishes the due handlers in the order
// of their wake time, then of their asking. Its lists keep their storage, so a steady frame in
// which sounds start and end allocates nothing. Main thread only.

#include <cstdint>
#include <memory>

namespace audio {

class AudioEventHandler;

class AudioFinishClock {
public:
    // The handler's OnFinishWaitOver(id) runs once the scaled clock has moved on by `seconds`,
    // unless the wait is cancelled first or the handler is gone. Never returns 0.
    static std::uint64_t Schedule(double seconds, std::weak_ptr<AudioEventHandler> handler);
    // A wait that already ended or was cancelled is ignored.
    static void Cancel(std::uint64_t id);
    // Waits not yet over.
    static std::size_t PendingCount();
};

}  // namespace audio
