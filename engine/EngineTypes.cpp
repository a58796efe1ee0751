/*
 * Describes the engine's colliders, rendering components, assets and animator data to the type
 * registry, pairing each field's name in scene data with the member that holds it. The strings are
 * the contract with documents: a member can be renamed freely, but changing a string stops
 * existing data from matching. Derived values are left out on purpose of the format: the hashes
 * and indices that the animator works with at run time, such as parameterHash and
 * destinationIndex, have no field here, so data refers to parameters and states by name.
 */
#include "engine/EngineTypes.h"

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SphereCollider.h"
#include "engine/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes() {
    // The base comes first; the box and sphere below take isTrigger from it through Inherits
    // instead of listing it again.
    TypeBuilder<Collider>("Collider").Field("isTrigger", &Collider::_isTrigger);
    TypeBuilder<BoxCollider>("BoxCollider")
        .Inherits<Collider>()
        .Field("center", &BoxCollider::_center)
        .Field("size", &BoxCollider::_size);
    TypeBuilder<SphereCollider>("SphereCollider")
        .Inherits<Collider>()
        .Field("center", &SphereCollider::_center)
        .Field("radius", &SphereCollider::_radius);

    TypeBuilder<Camera>("Camera")
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("backgroundColor", &Camera::_backgroundColor);
    // Besides the two named members, floats and colors are registered as whole containers, so a
    // new entry inside them needs no new Field call.
    TypeBuilder<Material>("Material")
        .Field("color", &Material::_color)
        .Field("mainTexture", &Material::_mainTexture)
        .Field("floats", &Material::_floats)
        .Field("colors", &Material::_colors);
    TypeBuilder<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::_mesh)
        .Field("material", &MeshRenderer::_material);

    TypeBuilder<AnimationClip>("AnimationClip")
        .Field("length", &AnimationClip::length)
        .Field("frameRate", &AnimationClip::frameRate);
    TypeBuilder<AnimatorControllerParameter>("AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    // The parameter is given by name. The threshold matters to the comparing modes only; If and
    // IfNot look at the parameter's boolean and ignore it.
    TypeBuilder<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    // exitTime counts in passes of the source state, so 0.75 is three quarters through its clip,
    // while duration is the blend's length in seconds. exitTime has no effect unless hasExitTime
    // is set.
    TypeBuilder<AnimatorStateTransition>("AnimatorStateTransition")
        .Field("destination", &AnimatorStateTransition::destination)
        .Field("conditions", &AnimatorStateTransition::conditions)
        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("duration", &AnimatorStateTransition::duration)
        .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
    // The behaviours are read as descriptions, a type name plus raw fields; each Animator later
    // makes its own instances from them.
    TypeBuilder<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("loop", &AnimatorState::loop)
        .Field("behaviours", &AnimatorState::behaviours)
        .Field("transitions", &AnimatorState::transitions);
    TypeBuilder<AnimatorControllerLayer>("AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::name)
        .Field("defaultWeight", &AnimatorControllerLayer::defaultWeight)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
    TypeBuilder<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::_parameters)
        .Field("layers", &AnimatorController::_layers);
    // The controller is written straight into the member here, without SetController, so the
    // animator has to notice a new controller by itself.
    TypeBuilder<Animator>("Animator").Field("controller", &Animator::_controller).Field("speed", &Animator::_speed);
}

}  // namespace engine
