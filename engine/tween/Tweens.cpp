/*
 * Builds ready-made tweens for a Transform by pairing a getter and a setter for one of its
 * properties. Each transform function goes through OnTransform, directly or by way of another
 * overload, which creates the tween, hands it to the runner and marks the transform as its target.
 * Sequences are registered with the runner in the same way, but start out empty.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The getter and setter refer to the transform without owning it, so SetTarget is what ties the
// tween to the transform's lifetime. Callers name T explicitly, because it cannot be deduced from
// a lambda.
template <class T>
std::shared_ptr<Tween> OnTransform(Transform& transform, std::function<T()> getter, std::function<void(T)> setter, T to,
                                   float duration) {
    auto tween = Tweens::To<T>(std::move(getter), std::move(setter), to, duration);
    tween->SetTarget(transform);
    return tween;
}

}  // namespace

std::shared_ptr<Tween> Tweens::Move(Transform& t, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        t, [&t] { return t.Position(); }, [&t](Vector3 p) { t.SetPosition(p); }, to, duration);
}

std::shared_ptr<Tween> Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        t, [&t] { return t.LocalPosition(); }, [&t](Vector3 p) { t.SetLocalPosition(p); }, to, duration);
}

std::shared_ptr<Tween> Tweens::LocalMoveX(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.LocalPosition().x; },
        [&t](float x) {
            // Read anew at each write, so changes that other code makes to y and z while the tween
            // plays are kept.
            Vector3 p = t.LocalPosition();
            t.SetLocalPosition({x, p.y, p.z});
        },
        to, duration);
}

// The Euler angles become a quaternion at once and only the end rotation counts: from no rotation,
// 270 degrees about y is reached by turning 90 degrees the other way.
std::shared_ptr<Tween> Tweens::Rotate(Transform& t, Vector3 to, float duration) {
    return OnTransform<Quaternion>(
        t, [&t] { return t.Rotation(); }, [&t](Quaternion r) { t.SetRotation(r); }, Quaternion::Euler(to), duration);
}

std::shared_ptr<Tween> Tweens::LocalRotate(Transform& t, Vector3 to, float duration) {
    return OnTransform<Quaternion>(
        t, [&t] { return t.LocalRotation(); }, [&t](Quaternion r) { t.SetLocalRotation(r); }, Quaternion::Euler(to),
        duration);
}

std::shared_ptr<Tween> Tweens::Scale(Transform& t, Vector3 to, float duration) {
    return OnTransform<Vector3>(
        t, [&t] { return t.LocalScale(); }, [&t](Vector3 s) { t.SetLocalScale(s); }, to, duration);
}

std::shared_ptr<Tween> Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, {to, to, to}, duration);
}

// The sequence is already with the runner when it is returned, so children must be added before
// the next tween section starts it.
std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    TweenRunner::Add(sequence);
    return sequence;
}

}  // namespace engine
