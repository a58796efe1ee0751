/*
 * Keeps a tween's settings and turns a position in seconds into what is shown. GoTo is the centre:
 * it takes the start values on first use through Startup, finds the loop and the time in it, has
 * RenderLoop show them and calls Finish at the end. The runner and Sequence both move tweens
 * through it. A nested tween ignores Play, Pause, Rewind and Restart, since its sequence decides
 * where it stands.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    // Eased prefers a curve over the named ease, so an old one would hide the new setting.
    _curve = nullptr;
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // -3 becomes infinite, 0 becomes 1, and 3 stays 3.
    _loops = loops < 0 ? kInfiniteLoops : std::max(loops, 1);
    _loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    _unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (!_started) {
        _speedBased = speedBased;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    _target = Ref<const Object>(&target);
    // Kept apart from the reference so that TargetLost can tell a destroyed target from none set.
    _hasTarget = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (_killed || _nested || _completed) {
        return;
    }
    _playing = true;
}

void Tween::Pause() {
    if (!_nested) {
        _playing = false;
    }
}

void Tween::Rewind() {
    if (_killed || _nested) {
        return;
    }
    _playing = false;
    // Before Startup there are no start values to go back to.
    if (_started) {
        RenderLoop(0, 0.0f);
    }
    _position = 0.0f;
    _completed = false;
}

void Tween::Restart() {
    if (_killed || _nested) {
        return;
    }
    Rewind();
    _playing = true;
}

void Tween::Complete() {
    if (_killed || _completed) {
        return;
    }
    if (_loops == kInfiniteLoops) {
        // An infinite tween has no end for GoTo to reach, so the startup it would do is done here.
        if (!_started) {
            _started = true;
            Startup();
        }
        RenderLoop(_renderedLoop, _duration);
        Finish();
    } else {
        GoTo(std::numeric_limits<float>::infinity());
    }
    // Checked again because the completion callback may have called Restart, which clears the flag
    // and must keep the tween alive.
    if (_completed && _autoKill && !_nested) {
        _killed = true;
    }
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
    }
    _killed = true;
}

float Tween::FullDuration() const {
    if (_loops == kInfiniteLoops) {
        return std::numeric_limits<float>::infinity();
    }
    return _delay + _duration * static_cast<float>(_loops);
}

float Tween::Eased(float loopTime) const {
    // A loop without length counts as finished, which also avoids dividing by zero.
    float fraction = _duration > 0.0f ? loopTime / _duration : 1.0f;
    return _curve ? _curve(fraction) : EaseValue(_ease, fraction);
}

void Tween::GoTo(float position) {
    position = std::max(position, 0.0f);
    if (position < _delay) {
        _position = position;
        _completed = false;
        if (_started) {
            RenderLoop(0, 0.0f);
        }
        return;
    }
    if (!_started) {
        _started = true;
        Startup();
    }
    bool infinite = _loops == kInfiniteLoops;
    if (!infinite) {
        position = std::min(position, FullDuration());
    }
    _position = position;
    bool atEnd = !infinite && position >= FullDuration();
    int loop = 0;
    // Stands for a zero duration or the very end, where the division below would give a loop one
    // past the last.
    float inLoop = _duration;
    if (_duration > 0.0f && !atEnd) {
        float t = position - _delay;
        loop = static_cast<int>(std::floor(t / _duration));
        // With delay 0.5 and duration 2, position 5 gives t = 4.5, loop 2 and 0.5 seconds into it.
        inLoop = t - static_cast<float>(loop) * _duration;
    } else if (!infinite) {
        loop = _loops - 1;
    }
    if (loop > _renderedLoop) {
        // Show where the loop that just ended stopped, so nothing at its end is skipped.
        RenderLoop(_renderedLoop, _duration);
        if (_loopType == LoopType::Restart) {
            OnLoopRestart();
        }
    }
    RenderLoop(loop, inLoop);
    if (atEnd) {
        // Moving to the end again must not run the callback twice.
        if (!_completed) {
            Finish();
        }
    } else {
        _completed = false;
    }
}

void Tween::RenderLoop(int loop, float timeInLoop) {
    _renderedLoop = loop;
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) {
        // With duration 2, 0.5 seconds into loop 1 shows the value at 1.5.
        timeInLoop = _duration - timeInLoop;
    }
    Render(timeInLoop);
}

void Tween::Finish() {
    // Set before the callback, so a Restart made there is not overwritten.
    _completed = true;
    if (!_nested) {
        _playing = false;
    }
    if (_onComplete) {
        // Moved out while it runs, as the callback may replace itself; kept unless it did.
        std::function<void()> callback = std::move(_onComplete);
        // A moved-from function may hold anything, so it is emptied for the check after the call
        // to mean something.
        _onComplete = nullptr;
        callback();
        if (!_onComplete) {
            _onComplete = std::move(callback);
        }
    }
}

}  // namespace engine
