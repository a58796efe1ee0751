/*
 * Fills the type registry with the engine's components and plain data types by calling each
 * class's own static RegisterType in a fixed sequence. Scene data names its types by string, as in
 * {"type": "SphereCollider"}, so this has to run before a document that uses them is loaded. An
 * engine class that scenes should be able to name needs its header included and its call added
 * here; a forgotten call still compiles and shows up only when data asks for the type.
 */
#include "engine/core/EngineTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/HideAfter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// Keeps no record of having run: a second call goes through every RegisterType again.
void RegisterEngineTypes() {
    AudioClip::RegisterType();
    AudioMixerGroup::RegisterType();
    AudioMixer::RegisterType();
    AudioSource::RegisterType();
    AudioListener::RegisterType();

    Sprite::RegisterType();
    Texture::RegisterType();
    Camera::RegisterType();
    Material::RegisterType();
    MeshRenderer::RegisterType();
    TrailRenderer::RegisterType();
    VirtualCamera::RegisterType();
    CameraBrain::RegisterType();

    // The general Collider goes in ahead of the two concrete shapes.
    Collider::RegisterType();
    BoxCollider::RegisterType();
    SphereCollider::RegisterType();

    HideAfter::RegisterType();

    AnimationClip::RegisterType();
    AnimatorController::RegisterType();
    Animator::RegisterType();

    RectTransform::RegisterType();
    Canvas::RegisterType();
    CanvasGroup::RegisterType();
    Graphic::RegisterType();
    Text::RegisterType();
    Image::RegisterType();
    RawImage::RegisterType();
    Selectable::RegisterType();
    PersistentCall::RegisterType();
    Button::RegisterType();
    ToggleGroup::RegisterType();
    Toggle::RegisterType();
    Slider::RegisterType();
    ScrollRect::RegisterType();
    InputField::RegisterType();
}

}  // namespace engine
