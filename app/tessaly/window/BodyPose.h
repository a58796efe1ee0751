#pragma once
// BodyPose: how a character's body is drawn in the state its animator stands in. The
// characters are a few solids without animation clips, so the window bends the solids below an
// animator by the base layer's state: lower and longer while sliding, legs tucked in a jump,
// leaning into a lane change, thrown back by a hit, down on the ground after death, and lighter
// while the invincibility blink ("_BlinkingValue") is on. Only the picture changes; transforms,
// colliders and the run itself are untouched.

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace tessaly::window {

class BodyPose {
public:
    // What the pose reads from the animator, apart for tests.
    enum class Motion { Other, Slide, Jump, Hit, Death };
    struct Reading {
        Motion motion = Motion::Other;  // the base layer's state
        float seconds = 0.0f;           // spent in it
        float laneSwitch = 0.0f;        // -1 left .. 1 right
        bool fatalHit = false;
        bool blinking = false;
    };

    // The pose of the nearest animator above `object` (or on it); none without one.
    static std::optional<BodyPose> Of(const engine::SceneObject& object);
    // A pose about a body standing at `origin`, turned by `rotation`.
    static BodyPose For(const Reading& reading, engine::Vector3 origin, engine::Quaternion rotation);

    engine::Vector3 Apply(engine::Vector3 world) const;
    engine::Color Tint(engine::Color base) const;

private:
    engine::Vector3 _origin;
    engine::Quaternion _rotation;
    engine::Vector3 _scale{1.0f, 1.0f, 1.0f};
    float _tuck = 0.0f;  // 0 legs straight .. 1 pulled up to the hips
    engine::Quaternion _lean;
    bool _whiten = false;
};

}  // namespace tessaly::window
