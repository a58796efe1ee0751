/*
 * Keeps the list of running tweens and moves them forward once per Step. Killing a tween only
 * marks it; the entry stays in the list until the sweep at the end of Step, so every reader
 * filters with Dropped.
 */
#include "engine/TweenRunner.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<Tween>>& Tweens() {
    static std::vector<std::shared_ptr<Tween>> tweens;
    return tweens;
}

// Nested tweens are dropped too, so that the runner doesn't advance them by itself.
bool Dropped(const std::shared_ptr<Tween>& tween) {
    return !tween->IsActive() || tween->IsNested();
}

}  // namespace

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
    if (tween != nullptr) {
        Tweens().push_back(std::move(tween));
    }
}

int TweenRunner::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    // A copy: completing a tween runs its callback, which may make new tweens.
    std::vector<std::shared_ptr<Tween>> tweens = Tweens();
    for (const auto& tween : tweens) {
        if (!Dropped(tween) && tween->Target() == &target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenRunner::ActiveCount() {
    const auto& tweens = Tweens();
    return static_cast<std::size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !Dropped(t); }));
}

void TweenRunner::Step() {
    // Works on a copy because callbacks may add tweens; those first move on the next Step.
    std::vector<std::shared_ptr<Tween>> tweens = Tweens();
    for (const auto& tween : tweens) {
        // Checked again for each entry, as an earlier tween's callback may have killed this one.
        if (Dropped(tween)) {
            continue;
        }
        // Comes before GoTo, so a tween never writes to a target that is gone.
        if (tween->TargetLost()) {
            tween->Kill();
            continue;
        }
        if (!tween->IsPlaying()) {
            continue;
        }
        float delta = tween->UsesUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        try {
            tween->GoTo(tween->Position() + delta);
        } catch (...) {
            // One failing tween is logged and killed; the rest still advance.
            Log::Exception(std::current_exception(), "Tween killed after a failure");
            tween->Kill();
            continue;
        }
        // Without _autoKill a finished tween isn't killed here.
        if (tween->IsComplete() && tween->_autoKill) {
            tween->Kill();
        }
    }
    std::erase_if(Tweens(), Dropped);
}

void TweenRunner::Reset() {
    for (const auto& tween : Tweens()) {
        tween->Kill();
    }
    Tweens().clear();
}

}  // namespace engine
