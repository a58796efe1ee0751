#include "engine/core/EngineTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/physics/Collider.h"
#include "engine/scene/HideAfter.h"
#include "engine/ui/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/types/TypeRegistry.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void RegisterEngineTypes() {
    TypeBuilder<AudioClip>("AudioClip").Field("source", &AudioClip::source);
    TypeBuilder<Sprite>("Sprite").Field("source", &Sprite::source);
    TypeBuilder<Texture>("Texture").Field("source", &Texture::source);
    TypeBuilder<Collider>("Collider").Field("isTrigger", &Collider::_isTrigger);
    TypeBuilder<BoxCollider>("BoxCollider")
        .Inherits<Collider>()
        .Field("center", &BoxCollider::_center)
        .Field("size", &BoxCollider::_size);
    TypeBuilder<SphereCollider>("SphereCollider")
        .Inherits<Collider>()
        .Field("center", &SphereCollider::_center)
        .Field("radius", &SphereCollider::_radius);

    TypeBuilder<HideAfter>("HideAfter").Field("seconds", &HideAfter::seconds);
    TypeBuilder<Camera>("Camera")
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("backgroundColor", &Camera::_backgroundColor);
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
    TypeBuilder<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    TypeBuilder<AnimatorStateTransition>("AnimatorStateTransition")
        .Field("destination", &AnimatorStateTransition::destination)
        .Field("conditions", &AnimatorStateTransition::conditions)
        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("duration", &AnimatorStateTransition::duration)
        .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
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
    TypeBuilder<TrailRenderer>("TrailRenderer")
        .Field("emitting", &TrailRenderer::_emitting)
        .Field("time", &TrailRenderer::_time);
    TypeBuilder<Animator>("Animator").Field("controller", &Animator::_controller).Field("speed", &Animator::_speed);

    TypeBuilder<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
    TypeBuilder<Canvas>("Canvas").Field("sortingOrder", &Canvas::_sortingOrder);
    TypeBuilder<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
    TypeBuilder<Graphic>("Graphic").Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
    TypeBuilder<Text>("Text")
        .Inherits<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("alignment", &Text::_alignment);
    TypeBuilder<Image>("Image")
        .Inherits<Graphic>()
        .Field("sprite", &Image::_sprite)
        .Field("overrideSprite", &Image::_overrideSprite)
        .Field("fillAmount", &Image::_fillAmount);
    TypeBuilder<RawImage>("RawImage").Inherits<Graphic>().Field("texture", &RawImage::_texture);
    TypeBuilder<Selectable>("Selectable").Field("interactable", &Selectable::_interactable);
    TypeBuilder<PersistentCall>("PersistentCall")
        .Field("target", &PersistentCall::target)
        .Field("component", &PersistentCall::component)
        .Field("method", &PersistentCall::method)
        .Field("argument", &PersistentCall::argument);
    TypeBuilder<Button>("Button").Inherits<Selectable>().Field("onClick", &Button::_onClickCalls);
    TypeBuilder<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
    TypeBuilder<Toggle>("Toggle")
        .Inherits<Selectable>()
        .Field("isOn", &Toggle::_isOn)
        .Field("group", &Toggle::_group)
        .Field("onValueChanged", &Toggle::_onValueChangedCalls);
    TypeBuilder<Slider>("Slider")
        .Inherits<Selectable>()
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("direction", &Slider::_direction)
        .Field("fillRect", &Slider::_fillRect)
        .Field("handleRect", &Slider::_handleRect)
        .Field("onValueChanged", &Slider::_onValueChangedCalls);
    TypeBuilder<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::_content)
        .Field("viewport", &ScrollRect::_viewport)
        .Field("horizontal", &ScrollRect::_horizontal)
        .Field("vertical", &ScrollRect::_vertical)
        .Field("movementType", &ScrollRect::_movementType)
        .Field("elasticity", &ScrollRect::_elasticity);
    TypeBuilder<InputField>("InputField")
        .Inherits<Selectable>()
        .Field("text", &InputField::_text)
        .Field("characterLimit", &InputField::_characterLimit)
        .Field("contentType", &InputField::_contentType)
        .Field("textComponent", &InputField::_textComponent)
        .Field("placeholder", &InputField::_placeholder)
        .Field("onValueChanged", &InputField::_onValueChangedCalls)
        .Field("onEndEdit", &InputField::_onEndEditCalls);

    TypeBuilder<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::_priority)
        .Field("follow", &VirtualCamera::_follow)
        .Field("lookAt", &VirtualCamera::_lookAt)
        .Field("followOffset", &VirtualCamera::_followOffset)
        .Field("fieldOfView", &VirtualCamera::_fieldOfView)
        .Field("amplitudeGain", &VirtualCamera::_amplitudeGain)
        .Field("frequencyGain", &VirtualCamera::_frequencyGain)
        .Field("noiseAmplitude", &VirtualCamera::_noiseAmplitude)
        .Field("noiseFrequency", &VirtualCamera::_noiseFrequency);
    TypeBuilder<CameraBrain>("CameraBrain").Field("defaultBlend", &CameraBrain::_defaultBlend);
}

}  // namespace engine
