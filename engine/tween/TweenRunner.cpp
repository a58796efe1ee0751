/*
 * Holds the playing and paused tweens in one static list and moves them on by the frame's time at
 * each Step. Walks go over a copy of the list, so callbacks may add or kill tweens freely. Killed
 * and nested tweens are skipped at once but leave the list only when Step ends.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<Tween>>& Tweens() {
    static std::vector<std::shared_ptr<Tween>> tweens;
    return tweens;
}

// A nested tween is moved by its sequence; stepping it here too would advance it twice.
bool Dropped(const std::shared_ptr<Tween>& tween) {
    return !tween->IsActive() || tween->IsNested();
}

// Calls `each` for the tweens as they stand now: a tween's callback may start or kill tweens
// meanwhile. Walks share one buffer, nested or not, so once it has grown a walk allocates
// nothing.
std::vector<std::shared_ptr<Tween>>& WalkBuffer() {
    static std::vector<std::shared_ptr<Tween>> buffer;
    return buffer;
}

template <class Each>
void ForEachTween(Each&& each) {
    std::vector<std::shared_ptr<Tween>>& buffer = WalkBuffer();
    // A nested walk works behind the outer one's entries: with 3 in use it starts at index 3 and
    // cuts back to 3 when done.
    const std::size_t base = buffer.size();
    struct Restore {
        std::vector<std::shared_ptr<Tween>>& buffer;
        std::size_t size;
        // Runs even if `each` throws, so the buffer does not keep finished tweens alive.
        ~Restore() { buffer.erase(buffer.begin() + static_cast<std::ptrdiff_t>(size), buffer.end()); }
    } restore{buffer, base};
    buffer.insert(buffer.end(), Tweens().begin(), Tweens().end());
    const std::size_t end = buffer.size();
    for (std::size_t i = base; i < end; ++i) {
        // Held here: a nested walk may grow the buffer and move it.
        const std::shared_ptr<Tween> tween = buffer[i];
        each(tween);
    }
}

}  // namespace

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
    if (tween != nullptr) {
        Tweens().push_back(std::move(tween));
    }
}

int TweenRunner::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    ForEachTween([&](const std::shared_ptr<Tween>& tween) {
        // Tested at each visit, as an earlier tween's completion callback may have killed this
        // one.
        if (!Dropped(tween) && tween->Target() == &target) {
            tween->Kill(complete);
            ++killed;
        }
    });
    return killed;
}

std::size_t TweenRunner::ActiveCount() {
    const auto& tweens = Tweens();
    return static_cast<std::size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !Dropped(t); }));
}

void TweenRunner::Step() {
    ForEachTween([](const std::shared_ptr<Tween>& tween) {
        if (Dropped(tween)) {
            return;
        }
        // Comes before the playing check so that a paused tween whose target is gone is dropped as
        // well.
        if (tween->TargetLost()) {
            tween->Kill();
            return;
        }
        if (!tween->IsPlaying()) {
            return;
        }
        float delta = tween->UsesUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        try {
            tween->GoTo(tween->Position() + delta);
        } catch (...) {
            // The exception stops here, so the remaining tweens still get their step.
            Log::Exception(std::current_exception(), "Tween killed after a failure");
            tween->Kill();
            return;
        }
        // Read after the move: a callback that restarted the tween has cleared the flag, and it
        // plays on.
        if (tween->IsComplete() && tween->_autoKill) {
            tween->Kill();
        }
    });
    std::erase_if(Tweens(), Dropped);
}

void TweenRunner::Reset() {
    for (const auto& tween : Tweens()) {
        // Kill without completing runs no callback, so the list cannot change under this loop.
        // Anyone still holding a tween sees it inactive.
        tween->Kill();
    }
    Tweens().clear();
}

}  // namespace engine
