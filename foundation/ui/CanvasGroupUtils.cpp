/*
 * Runs alpha fades as coroutines that advance once per frame. FadeIn and FadeOut only fix the end
 * points and await Fade, which does the work. The group is held by Ref and tested at each write,
 * so a group that goes away mid-fade is skipped while the timing and the final callback carry on.
 */
#include "foundation/ui/CanvasGroupUtils.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"

namespace foundation {
namespace {

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (group) {
        group->SetAlpha(alpha);
    }
}

}  // namespace

float CanvasGroupUtils::Ease(float t) {
    float clamped = std::clamp(t, 0.0f, 1.0f);
    // The second clamp holds the result in range should rounding carry it just past 1.
    return std::clamp(clamped * clamped * (3.0f - 2.0f * clamped), 0.0f, 1.0f);
}

engine::Task<void> CanvasGroupUtils::Fade(engine::Ref<engine::CanvasGroup> group, float startAlpha, float endAlpha,
                                          float duration, std::function<void()> onFinish) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // At a quarter of the duration a fade from 1 to 0 is at 1 + 0.15625 * (0 - 1) = 0.84375.
        SetAlpha(group, startAlpha + Ease(elapsed / duration) * (endAlpha - startAlpha));
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    // The last pass of the loop stops short of the duration, so the exact end value is set here.
    SetAlpha(group, endAlpha);
    if (onFinish) {
        onFinish();
    }
}

engine::Task<void> CanvasGroupUtils::FadeIn(engine::Ref<engine::CanvasGroup> group, float duration,
                                            std::function<void()> onFinish) {
    co_await Fade(std::move(group), 0.0f, 1.0f, duration, std::move(onFinish));
}

engine::Task<void> CanvasGroupUtils::FadeOut(engine::Ref<engine::CanvasGroup> group, float duration,
                                             std::function<void()> onFinish) {
    co_await Fade(std::move(group), 1.0f, 0.0f, duration, std::move(onFinish));
}

}  // namespace foundation
