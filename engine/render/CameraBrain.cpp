/*
 * Drives its object, and a Camera beside it, from the enabled virtual camera that ranks highest.
 * Each LateUpdate chooses that camera, starts a blend if it differs from the last one, and writes
 * the resulting state. The written state is kept, because the next blend starts from it.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

VirtualCamera* CameraBrain::ChooseLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::Enabled()) {
        // At equal priority the camera with the higher enable sequence wins.
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->EnableSequence() > best->EnableSequence())) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::Awake() {
    if (GetComponent<Camera>() == nullptr) {
        Log::Warning("CameraBrain on '" + GetSceneObject().Name() + "' has no Camera beside it; it moves the object only");
    }
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = ChooseLive();
    if (live == nullptr) {
        // The object stays where it was. Forgetting the camera makes its return count as a change,
        // which can blend in from the last output.
        _live.Reset();
        return;
    }
    if (live != _live.Get()) {
        // The first camera is taken at once, as there is no output to blend from. A change in
        // mid-blend starts from the blended pose, so the view does not jump.
        _blending = _hasOutput && _defaultBlend > 0.0f;
        _blendElapsed = 0.0f;
        _blendFrom = _output;
        _blendStarting = _blending;
        _live = live;
    }
    float dt = Time::DeltaTime();
    Write(Blend(live->UpdateCameraState(dt), dt));
}

CameraState CameraBrain::Blend(const CameraState& target, float deltaTime) {
    if (!_blending) {
        return target;
    }
    if (_blendStarting) {
        // Kept as an offset from the new camera, so the blend moves along with what that
        // camera follows instead of lagging behind a moving target.
        _blendStarting = false;
        _blendFrom.rawPosition = _blendFrom.rawPosition - target.rawPosition;
    }
    _blendElapsed += deltaTime;
    float t = std::clamp(_blendElapsed / _defaultBlend, 0.0f, 1.0f);
    // Eases in and out with zero slope at both ends: a quarter of the way through, t = 0.25 gives
    // about 0.16.
    float eased = t * t * (3.0f - 2.0f * t);
    if (t >= 1.0f) {
        _blending = false;
    }
    CameraState blended;
    blended.rawPosition = target.rawPosition + _blendFrom.rawPosition * (1.0f - eased);
    blended.rawOrientation = Quaternion::Slerp(_blendFrom.rawOrientation, target.rawOrientation, eased);
    blended.fieldOfView = _blendFrom.fieldOfView + (target.fieldOfView - _blendFrom.fieldOfView) * eased;
    return blended;
}

void CameraBrain::Write(const CameraState& state) {
    GetTransform().SetPosition(state.rawPosition);
    GetTransform().SetRotation(state.rawOrientation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(state.fieldOfView);
    }
    _output = state;
    _hasOutput = true;
}

void CameraBrain::RegisterType() {
    TypeBuilder<CameraBrain>("CameraBrain").Field("defaultBlend", &CameraBrain::_defaultBlend);
}

}  // namespace engine
