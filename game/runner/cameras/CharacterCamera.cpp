/*
 * Switches lane cameras by turning their scene objects on and off, and shakes one by raising its
 * noise gains for a while. The current lane is the shared state: ChangeLane writes it and
 * ShakeCamera reads it once to pick its camera. From there the shake runs as a separate task that
 * holds on to that camera, whatever lane follows.
 */
#include "game/runner/cameras/CharacterCamera.h"

#include "engine/scene/SceneObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"

namespace game {
namespace {

void SetLive(const engine::Ref<engine::VirtualCamera>& camera, bool live) {
    if (camera) {
        camera->GetSceneObject().SetActive(live);
    }
}

}  // namespace

// The lane is stored unchecked: 5 turns all three cameras off, yet GetCurrentCamera then answers
// with the centre one.
void CharacterCamera::ChangeLane(int lane) {
    _currentLane = lane;
    SetLive(_centerCamera, lane == 1);
    SetLive(_leftCamera, lane == 0);
    SetLive(_rightCamera, lane == 2);
}

engine::VirtualCamera* CharacterCamera::GetCurrentCamera() const {
    switch (_currentLane) {
        case 0:
            return _leftCamera.Get();
        case 2:
            return _rightCamera.Get();
        default:
            return _centerCamera.Get();
    }
}

void CharacterCamera::Noise(float amplitudeGain, float frequencyGain, engine::VirtualCamera& camera) {
    camera.SetAmplitudeGain(amplitudeGain);
    camera.SetFrequencyGain(frequencyGain);
}

void CharacterCamera::ShakeCamera() {
    engine::VirtualCamera* camera = GetCurrentCamera();
    if (camera == nullptr) {
        return;
    }
    // Forget lets the task run on by itself, so the caller does not wait for the shake to end.
    Shake(camera, _cameraShakeIntensity, _cameraShakePeriod).Forget();
}

engine::Task<void> CharacterCamera::Shake(engine::Ref<engine::VirtualCamera> camera, float intensity, float period) {
    // The intensity goes into the frequency gain, while the amplitude gain is a plain 1. The
    // caller has already ruled out a null camera.
    Noise(1.0f, intensity, *camera);
    // Delay takes whole milliseconds: a period of 0.3 s becomes 300.
    co_await engine::Delay(static_cast<int>(period * 1000.0f));
    // The camera may have been destroyed during the wait, so the reference is tested again.
    if (camera) {
        Noise(0.0f, 0.0f, *camera);
    }
}

void CharacterCamera::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<CharacterCamera>("CharacterCamera")
        .Field("_centerCamera", &CharacterCamera::_centerCamera)
        .Field("_leftCamera", &CharacterCamera::_leftCamera)
        .Field("_rightCamera", &CharacterCamera::_rightCamera)
        .Field("_cameraShakePeriod", &CharacterCamera::_cameraShakePeriod)
        .Field("_cameraShakeIntensity", &CharacterCamera::_cameraShakeIntensity)
        .Field("_currentLane", &CharacterCamera::_currentLane);
}

}  // namespace game
