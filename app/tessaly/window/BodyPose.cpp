/*
 * Bends the points and colours of a character's solids to suit what its animator is doing. Of
 * finds the animator, gathers a Reading from it and hands that to For, which turns the reading
 * into a scale, a leg tuck and a lean about the model's origin. The finished pose holds all it
 * needs: Apply moves world points through it and Tint shades colours, neither going back to the
 * animator.
 */
#include "app/tessaly/window/BodyPose.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace tessaly::window {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Model space: feet at y 0, the hips at this height, facing +z.
constexpr float kHips = 0.75f;
constexpr float kTuckedLegs = 0.35f;  // share of the leg length left in a full tuck
constexpr float kFallSeconds = 0.35f;
constexpr float kHitSeconds = 0.12f;  // thrown back at once, held while stumbling

const engine::Animator* AnimatorAbove(const engine::SceneObject& object) {
    for (const engine::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (const auto* animator = at->GetSceneObject().GetComponent<engine::Animator>()) {
            return animator;
        }
    }
    return nullptr;
}

BodyPose::Motion MotionOf(const engine::AnimatorStateInfo& state) {
    if (state.IsName("Slide")) {
        return BodyPose::Motion::Slide;
    }
    if (state.IsName("Jump")) {
        return BodyPose::Motion::Jump;
    }
    if (state.IsName("Stumble")) {
        return BodyPose::Motion::Hit;
    }
    // A state with any other name falls to Other, which stands upright apart from the lane lean.
    return state.IsName("Death") ? BodyPose::Motion::Death : BodyPose::Motion::Other;
}

// Held at 1 once `length` has passed, so a pose stays at its full angle; 0.06 s into a hit gives
// 0.5, a lean of -15 degrees. `length` must not be zero.
float Ramp(float seconds, float length) { return std::clamp(seconds / length, 0.0f, 1.0f); }

}  // namespace

std::optional<BodyPose> BodyPose::Of(const engine::SceneObject& object) {
    const engine::Animator* animator = AnimatorAbove(object);
    if (animator == nullptr || animator->LayerCount() == 0) {
        return std::nullopt;
    }
    static const int kBlinkingId = engine::Shader::PropertyToID("_BlinkingValue");
    static const int kLaneSwitch = engine::Animator::StringToHash("LaneSwitch");
    static const int kFatalHit = engine::Animator::StringToHash("FatalHit");
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    Reading reading;
    reading.motion = MotionOf(state);
    reading.seconds = state.normalizedTime * state.length;
    // An animator without the parameter reads as running straight ahead.
    reading.laneSwitch = animator->HasParameter(kLaneSwitch) ? animator->GetFloat(kLaneSwitch) : 0.0f;
    reading.fatalHit = animator->HasParameter(kFatalHit) && animator->GetBool(kFatalHit);
    reading.blinking = engine::Shader::GetGlobalFloat(kBlinkingId) > 0.5f;
    // The animator's transform, not the object's own, so that all solids under one animator bend
    // about the same point.
    const engine::Transform& model = animator->GetTransform();
    return For(reading, model.Position(), model.Rotation());
}

BodyPose BodyPose::For(const Reading& reading, Vector3 origin, Quaternion rotation) {
    BodyPose pose;
    pose._origin = origin;
    pose._rotation = rotation;
    pose._whiten = reading.blinking;
    const Vector3 right{1.0f, 0.0f, 0.0f};
    const Vector3 forward{0.0f, 0.0f, 1.0f};
    switch (reading.motion) {
        case Motion::Slide:
            pose._scale = {1.1f, 0.45f, 1.9f};
            break;
        case Motion::Jump:
            pose._tuck = Ramp(reading.seconds, 0.15f);
            break;
        case Motion::Hit:
            pose._lean = Quaternion::AngleAxis(-30.0f * Ramp(reading.seconds, kHitSeconds), right);
            break;
        case Motion::Death:
            // Thrown back by a fatal hit; slumping sideways when the last life ran out.
            pose._lean = reading.fatalHit ? Quaternion::AngleAxis(-80.0f * Ramp(reading.seconds, kFallSeconds), right)
                                          : Quaternion::AngleAxis(80.0f * Ramp(reading.seconds, kFallSeconds), forward);
            break;
        case Motion::Other:
            break;
    }
    // A dead body keeps only its fall. Otherwise the lane lean is multiplied on the right, so it
    // acts before a hit's backward lean; a laneSwitch of 1 turns -15 degrees about +z, tipping the
    // head towards +x.
    if (reading.motion != Motion::Death) {
        pose._lean = pose._lean * Quaternion::AngleAxis(-15.0f * std::clamp(reading.laneSwitch, -1.0f, 1.0f), forward);
    }
    return pose;
}

Vector3 BodyPose::Apply(Vector3 world) const {
    // Scaled only after the turn into model space, so a slide stretches along the body's own
    // facing and not along a world axis.
    Vector3 local = Vector3::Scale(_scale, _rotation.Inverse() * (world - _origin));
    // Shortens the distance below the hips and leaves the rest alone: in a full tuck a foot at 0
    // rises to 0.75 - 0.75 * 0.35, about 0.49.
    if (_tuck > 0.0f && local.y < kHips) {
        local.y = kHips - (kHips - local.y) * (1.0f - _tuck * (1.0f - kTuckedLegs));
    }
    return _origin + _rotation * (_lean * local);
}

engine::Color BodyPose::Tint(engine::Color base) const {
    if (!_whiten) {
        return base;
    }
    engine::Color lit = engine::Color::Lerp(base, engine::Color::White(), 0.6f);
    // The mix with white must not change how see-through the surface is.
    lit.a = base.a;
    return lit;
}

}  // namespace tessaly::window
