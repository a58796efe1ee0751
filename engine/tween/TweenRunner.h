#pragma once
// The tween runner: every playing tween that is not inside a sequence advances once per
// frame, in the frame's tween section (after LateUpdate and the physics step), by the scaled
// or the unscaled delta as the tween asks. Tweens made during the section start next frame.
// A tween whose target was destroyed, or whose setter or callback throws (logged), is killed.

#include <cstddef>
#include <memory>

namespace engine {

class Object;
class Tween;

class TweenRunner {
public:
    static void Add(std::shared_ptr<Tween> tween);
    // Kills every tween whose target is `target`; returns how many.
    static int KillTweensOf(const Object& target, bool complete);
    // Tweens the runner still drives (neither killed nor inside a sequence).
    static std::size_t ActiveCount();

    // Frame loop only.
    static void Step();
    static void Reset();
};

}  // namespace engine
