#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

bool Sequence::CanPlace(const std::shared_ptr<Tween>* tween) const {
    if (_started) {
        Log::Error("A sequence that has started cannot take more; build it before its first frame");
        return false;
    }
    if (tween == nullptr) {
        return true;
    }
    if (*tween == nullptr || (*tween)->_killed) {
        Log::Error("A sequence was given a tween that is missing or killed");
        return false;
    }
    if ((*tween)->_nested || tween->get() == this) {
        Log::Error("A tween can be placed in one sequence only, once");
        return false;
    }
    return true;
}

void Sequence::Place(float at, const std::shared_ptr<Tween>& tween) {
    Tween& child = *tween;
    if (child._loops == kInfiniteLoops) {
        Log::Warning("A tween with infinite loops was placed in a sequence; it plays once there");
        child._loops = 1;
    }
    if (child._speedBased) {
        Log::Warning("A speed-based tween was placed in a sequence; its duration is taken as seconds there");
    }
    child._nested = true;
    child._playing = false;
    _items.push_back(Item{at, tween, nullptr});
    _lastPlacedAt = at;
    SetDuration(std::max(Duration(), at + child.FullDuration()));
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    if (CanPlace(&tween)) {
        Place(Duration(), tween);
    }
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    if (CanPlace(&tween)) {
        Place(_lastPlacedAt, tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const std::shared_ptr<Tween>& tween) {
    if (CanPlace(&tween)) {
        Place(std::max(atPosition, 0.0f), tween);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanPlace(nullptr)) {
        SetDuration(Duration() + std::max(seconds, 0.0f));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (CanPlace(nullptr)) {
        float at = std::max(atPosition, 0.0f);
        _items.push_back(Item{at, nullptr, std::move(callback)});
        SetDuration(std::max(Duration(), at));
    }
    return *this;
}

void Sequence::Render(float loopTime) {
    // At the end every child is at its own end: times summed into the timeline's length need
    // not subtract back exactly, and a child left a hair short would never complete.
    float time = std::numeric_limits<float>::infinity();
    if (loopTime < Duration()) {
        time = Eased(loopTime) * Duration();
    }
    if (time < _shownTime) {
        RenderBackward(time);
    } else {
        RenderForward(time);
    }
}

void Sequence::OnLoopRestart() {
    RenderBackward(0.0f);
}

void Sequence::MoveChild(Tween& child, float localTime) {
    float target = std::clamp(localTime, 0.0f, child.FullDuration());
    // A child already standing there is left alone, so one that has ended does not undo a
    // later child working on the same value.
    if (child._started && target == child._position) {
        return;
    }
    child.GoTo(target);
}

void Sequence::RenderForward(float time) {
    float from = _shownTime;
    _shownTime = time;
    // By index: a callback may not add items (the timeline is fixed), but it may kill tweens.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        if (!item.tween) {
            if (from < item.at && item.at <= time && item.callback) {
                auto callback = item.callback;
                callback();
            }
            continue;
        }
        Tween& child = *item.tween;
        if (child._killed || child.TargetLost() || (time < item.at && !child._started)) {
            continue;
        }
        MoveChild(child, time - item.at);
    }
}

void Sequence::RenderBackward(float time) {
    // Latest first, so the earliest child's start value is the one left standing.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (!it->tween) {
            continue;
        }
        Tween& child = *it->tween;
        if (child._killed || child.TargetLost() || !child._started) {
            continue;
        }
        MoveChild(child, time - it->at);
    }
    _shownTime = time > 0.0f ? time : -1.0f;
}

}  // namespace engine
