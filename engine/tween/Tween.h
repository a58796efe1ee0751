#pragma once
// Tween: something that changes over time under the tween runner: a value moving from where
// it stood to an end value (TweenValue) or a timeline of other tweens (Sequence). A tween
// plays on its own from the next tween section of the frame after it is made; its settings
// (ease, delay, loops, time source, callbacks) are chained right after creation:
//
//   Tweens::LocalMoveX(transform, 2.0f, 0.25f)->SetEase(Ease::InOutQuad).OnComplete([this] { ... });
//
// Times are seconds. One loop lasts Duration(); the delay comes once, before the first loop.
// A tween with a target stops silently (no completion) once that object is destroyed.
// A completed tween is killed unless SetAutoKill(false) keeps it for Rewind or Restart.
// Methods on a killed tween do nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType : std::uint8_t {
    Restart,  // every loop runs from the start to the end
    Yoyo,     // odd loops run back from the end to the start
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr int kInfiniteLoops = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Default OutQuad for value tweens, Linear for sequences.
    Tween& SetEase(Ease ease);
    // A curve of our own (an authored easing curve): fraction in, fraction out.
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // `loops` of kInfiniteLoops repeats forever; 0 is taken as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled time keeps running while the game's time scale is 0 (pause overlays).
    Tween& SetUpdate(bool unscaledTime);
    // The duration given at creation becomes a speed in units per second; the duration is
    // worked out from the distance when the tween starts. Ignored inside a sequence, whose
    // timeline is fixed when it is built.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(const Object& target);
    // Runs once, when the last loop ends (never for infinite loops, Kill or a lost target).
    Tween& OnComplete(std::function<void()> callback);

    void Play();
    void Pause();
    // Back to the start (the values it started from), paused.
    void Rewind();
    void Restart();
    // Jumps to the end and completes (an infinite tween to the end of its current loop).
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing; }
    bool IsComplete() const { return _completed; }
    bool IsNested() const { return _nested; }
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    int Loops() const { return _loops; }
    // Seconds from the start, delay included.
    float Position() const { return _position; }
    // Delay plus every loop; infinite for infinite loops.
    float FullDuration() const;
    bool UsesUnscaledTime() const { return _unscaled; }
    // Set, and that object has been destroyed.
    bool TargetLost() const { return _hasTarget && !_target; }
    const Object* Target() const { return _target.Get(); }

protected:
    explicit Tween(float duration, Ease defaultEase) : _duration(duration), _ease(defaultEase) {}

    // The first time the tween is reached after its delay: takes its start values and, when
    // speed based, its duration.
    virtual void Startup() {}
    // Shows the tween `loopTime` seconds into a loop (yoyo already folded in).
    virtual void Render(float loopTime) = 0;
    // A restart loop is about to run again from its start.
    virtual void OnLoopRestart() {}

    // The eased fraction of a loop at `loopTime`.
    float Eased(float loopTime) const;
    bool SpeedBased() const { return _speedBased && !_nested; }
    void SetDuration(float duration) { _duration = duration; }

private:
    friend class Sequence;
    friend class TweenRunner;

    // Moves to `position` seconds from the start and shows it there; completes on reaching
    // the end. Moving back before the end makes it completable again.
    void GoTo(float position);
    void RenderLoop(int loop, float timeInLoop);
    void Finish();

    float _duration = 0.0f;
    float _delay = 0.0f;
    float _position = 0.0f;
    int _loops = 1;
    int _renderedLoop = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    std::function<float(float)> _curve;
    std::function<void()> _onComplete;
    Ref<const Object> _target;
    bool _hasTarget = false;
    bool _speedBased = false;
    bool _unscaled = false;
    bool _autoKill = true;
    bool _playing = true;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _nested = false;
};

}  // namespace engine
