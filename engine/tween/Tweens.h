#pragma once
// Making tweens. Each function returns a tween that is already playing (from the next tween
// section); chain its settings on the returned pointer. Transform tweens take the transform
// as their target, so they stop when it is destroyed.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Transform;

// Anything with an opacity: UI groups, texts, images.
template <class T>
concept AlphaTarget = requires(T& target, float alpha) {
    { target.Alpha() } -> std::convertible_to<float>;
    target.SetAlpha(alpha);
};

class Tweens {
public:
    // Any value through a getter and a setter.
    template <class T>
    static std::shared_ptr<TweenValue<T>> To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                             float duration) {
        auto tween = std::make_shared<TweenValue<T>>(std::move(getter), std::move(setter), endValue, duration);
        TweenRunner::Add(tween);
        return tween;
    }

    static std::shared_ptr<Tween> Move(Transform& transform, Vector3 to, float duration);
    static std::shared_ptr<Tween> LocalMove(Transform& transform, Vector3 to, float duration);
    static std::shared_ptr<Tween> LocalMoveX(Transform& transform, float to, float duration);
    // Euler degrees.
    static std::shared_ptr<Tween> Rotate(Transform& transform, Vector3 to, float duration);
    static std::shared_ptr<Tween> LocalRotate(Transform& transform, Vector3 to, float duration);
    static std::shared_ptr<Tween> Scale(Transform& transform, Vector3 to, float duration);
    static std::shared_ptr<Tween> Scale(Transform& transform, float to, float duration);

    // The target's opacity; an engine object is also the tween's target.
    template <AlphaTarget T>
    static std::shared_ptr<Tween> Fade(T& target, float to, float duration) {
        T* raw = &target;
        auto tween = To<float>([raw] { return static_cast<float>(raw->Alpha()); }, [raw](float a) { raw->SetAlpha(a); },
                               to, duration);
        if constexpr (std::is_base_of_v<Object, T>) {
            tween->SetTarget(target);
        }
        return tween;
    }

    static std::shared_ptr<Sequence> NewSequence();

    // Kills the tweens whose target is `target` (completing them first when asked).
    static int Kill(const Object& target, bool complete = false) { return TweenRunner::KillTweensOf(target, complete); }
};

}  // namespace engine
