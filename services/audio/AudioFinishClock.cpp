#include "services/audio/AudioFinishClock.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "services/audio/AudioEventHandler.h"

namespace audio {
namespace {

// As the scheduler's timers: a clock this close to a wake time has reached it.
constexpr double kDueTolerance = 1e-6;

struct Wait {
    double wakeTime = 0.0;
    std::uint64_t id = 0;
    std::weak_ptr<AudioEventHandler> handler;
};

// Room for the sounds that finish on the clock at once (coins taken in a row), made with the
// clock, so that scheduling one allocates nothing until more wait together than ever before.
constexpr std::size_t kWaitsReserved = 32;

struct ClockState {
    ClockState() {
        waits.reserve(kWaitsReserved);
        due.reserve(kWaitsReserved);
    }

    std::vector<Wait> waits;
    std::vector<Wait> due;
    std::uint64_t lastId = 0;
    bool ticking = false;

    void FinishDue() {
        const double now = engine::detail::Now(engine::DelayType::Scaled);
        auto notDue = std::partition(waits.begin(), waits.end(),
                                     [now](const Wait& wait) { return wait.wakeTime <= now + kDueTolerance; });
        due.assign(std::make_move_iterator(waits.begin()), std::make_move_iterator(notDue));
        waits.erase(waits.begin(), notDue);
        std::sort(due.begin(), due.end(), [](const Wait& a, const Wait& b) {
            return a.wakeTime != b.wakeTime ? a.wakeTime < b.wakeTime : a.id < b.id;
        });
        for (Wait& wait : due) {
            if (std::shared_ptr<AudioEventHandler> handler = wait.handler.lock()) {
                try {
                    handler->OnFinishWaitOver(wait.id);
                } catch (...) {
                    engine::Log::Error(
                        "A sound's finish failed: " + engine::DescribeException(std::current_exception()),
                        "Audio Service");
                }
            }
        }
        due.clear();
    }
};

// Shared with the ticking routine, so neither outlives the other's use of it.
const std::shared_ptr<ClockState>& State() {
    static const std::shared_ptr<ClockState> state = std::make_shared<ClockState>();
    return state;
}

// Marks the clock as not ticking when the routine ends, also when the scheduler drops it.
class TickingFlag {
public:
    explicit TickingFlag(ClockState& state) : _state(state) { _state.ticking = true; }
    ~TickingFlag() { _state.ticking = false; }
    TickingFlag(const TickingFlag&) = delete;
    TickingFlag& operator=(const TickingFlag&) = delete;

private:
    ClockState& _state;
};

engine::Task<void> Tick(std::shared_ptr<ClockState> state) {
    TickingFlag flag(*state);
    while (true) {
        co_await engine::NextFrame();
        state->FinishDue();
    }
}

}  // namespace

std::uint64_t AudioFinishClock::Schedule(double seconds, std::weak_ptr<AudioEventHandler> handler) {
    const std::shared_ptr<ClockState>& state = State();
    const double wakeTime = engine::detail::Now(engine::DelayType::Scaled) + std::max(seconds, 0.0);
    state->waits.push_back(Wait{wakeTime, ++state->lastId, std::move(handler)});
    if (!state->ticking) {
        Tick(state).Forget();
    }
    return state->lastId;
}

void AudioFinishClock::Cancel(std::uint64_t id) {
    if (id == 0) {
        return;
    }
    std::vector<Wait>& waits = State()->waits;
    std::erase_if(waits, [id](const Wait& wait) { return wait.id == id; });
}

std::size_t AudioFinishClock::PendingCount() {
    return State()->waits.size();
}

}  // namespace audio
