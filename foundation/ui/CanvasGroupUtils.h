#pragma once
// Frame-by-frame alpha fades of a UI group, eased in and out (3t^2 - 2t^3) on scaled time.
// The caller starts the routine; stopping it leaves the alpha where it was and skips onFinish.
// A duration of 0 or less sets the end alpha at once, without waiting a frame.

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace foundation {

class CanvasGroupUtils {
public:
    static engine::Task<void> Fade(engine::Ref<engine::CanvasGroup> group, float startAlpha, float endAlpha,
                                   float duration, std::function<void()> onFinish = {});
    static engine::Task<void> FadeIn(engine::Ref<engine::CanvasGroup> group, float duration,
                                     std::function<void()> onFinish = {});
    static engine::Task<void> FadeOut(engine::Ref<engine::CanvasGroup> group, float duration,
                                      std::function<void()> onFinish = {});
    // e(t) = 3t^2 - 2t^3, kept within [0, 1].
    static float Ease(float t);
};

}  // namespace foundation
