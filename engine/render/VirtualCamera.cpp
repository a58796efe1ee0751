/*
 * Computes where a virtual camera wants the real one to be, and keeps the list of enabled cameras
 * to choose from. UpdateCameraState carries one local state through body, aim, noise and finalize,
 * letting the object's extensions rewrite it after each stage, so later stages build on their
 * changes. Enabling and disabling keep the shared list and its sequence counter up to date.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/VirtualCameraExtension.h"
#include "engine/scene/CachedCast.h"
#include "engine/scene/Lifecycle.h"  // extension calls that log what they throw
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

struct Registry {
    std::vector<VirtualCamera*> enabled;
    std::uint64_t lastSequence = 0;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// A fixed gradient in [-1, 1] for each whole number of each axis.
float Gradient(std::int64_t cell, std::uint32_t axis) {
    // Unsigned arithmetic wraps, so any cell gives a defined result; the axis term gives x, y and
    // z different patterns.
    auto h = static_cast<std::uint32_t>(cell) * 374761393u + axis * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits, 0 to 65535, divide to 0 to 2 and then shift to -1 to 1.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// Smooth one-dimensional gradient noise, about [-1, 1], zero at whole numbers.
float Noise(double x, std::uint32_t axis) {
    // Floor rather than truncation keeps the fraction in [0, 1) below zero too: -0.25 is cell -1
    // with fraction 0.75.
    double cell = std::floor(x);
    auto f = static_cast<float>(x - cell);
    auto i = static_cast<std::int64_t>(cell);
    float a = Gradient(i, axis) * f;
    float b = Gradient(i + 1, axis) * (f - 1.0f);
    float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Halfway between gradients 1 and -1 both a and b are 0.5, the peak, so doubling stretches the
    // range to about 1.
    return (a + (b - a) * fade) * 2.0f;
}

}  // namespace

const CameraState& VirtualCamera::UpdateCameraState(float deltaTime) {
    CameraState state;
    state.fieldOfView = _fieldOfView;
    const Transform* follow = _follow.Get();
    // The offset is added in world axes: it does not turn with the target.
    state.rawPosition = follow != nullptr ? follow->Position() + _followOffset : GetTransform().Position();
    state.rawOrientation = GetTransform().Rotation();
    RunExtensions(CameraStage::Body, state, deltaTime);

    if (const Transform* target = _lookAt.Get()) {
        Vector3 toTarget = target->Position() - state.rawPosition;
        // Within about 0.0001 units of the target there is no usable direction, so the object's
        // own rotation stays.
        if (toTarget.SqrMagnitude() > 1e-8f) {
            state.rawOrientation = Quaternion::LookRotation(toTarget);
        }
    }
    RunExtensions(CameraStage::Aim, state, deltaTime);

    // Time runs at the frequency gain, so changing the gain changes the pace, not the phase.
    _noiseTime += static_cast<double>(deltaTime) * _frequencyGain;
    Vector3 shake{Noise(_noiseTime * _noiseFrequency.x, 0), Noise(_noiseTime * _noiseFrequency.y, 1),
                  Noise(_noiseTime * _noiseFrequency.z, 2)};
    // Comes after Aim, so the shake moves the camera without turning it back toward the target.
    state.rawPosition += state.rawOrientation * (Vector3::Scale(shake, _noiseAmplitude) * _amplitudeGain);
    RunExtensions(CameraStage::Noise, state, deltaTime);

    RunExtensions(CameraStage::Finalize, state, deltaTime);
    // Stored only at the end: an extension that calls State() during the pipeline still gets the
    // previous result.
    _state = state;
    return _state;
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return R().enabled; }

void VirtualCamera::OnEnable() {
    // Counts from 1, so 0 means never enabled, and numbers are not reused when a camera is enabled
    // again.
    _enableSequence = ++R().lastSequence;
    R().enabled.push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(R().enabled, this); }

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float deltaTime) {
    // By index: an extension may add components while it runs.
    for (std::size_t i = 0; i < GetSceneObject().Components().size(); ++i) {
        auto* extension = CachedCast<VirtualCameraExtension>(GetSceneObject().Components()[i].get());
        // Checked anew at each stage, so an extension that is switched off partway through the
        // pipeline is skipped from then on.
        if (extension == nullptr || !extension->IsAlive() || !extension->IsActiveAndEnabled()) {
            continue;
        }
        Lifecycle::Invoke(*extension, "PostPipelineStageCallback",
                          [&] { extension->PostPipelineStageCallback(*this, stage, state, deltaTime); });
    }
}

// Settings only: the noise time, last state and enable sequence are runtime values and are not
// registered.
void VirtualCamera::RegisterType() {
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
}

}  // namespace engine
