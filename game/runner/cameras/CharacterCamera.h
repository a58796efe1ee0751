#pragma once
// CharacterCamera: one virtual camera per lane. The lane's camera is the live one and the
// camera rig blends to it; an obstacle hit shakes the camera of the lane the runner is on.

#include <cstdint>

#include "engine/render/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace game {

class CharacterCamera : public engine::Component {
public:
    // Lane 0 left, 1 centre, 2 right; any other value turns every lane camera off.
    void ChangeLane(int lane);
    // Starts a shake of the current lane's camera and returns at once.
    void ShakeCamera();
    // Lane 0 the left camera, 2 the right one, anything else the centre one.
    engine::VirtualCamera* GetCurrentCamera() const;
    static void Noise(float amplitudeGain, float frequencyGain, engine::VirtualCamera& camera);

    int CurrentLane() const { return _currentLane; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    // Each shake resets the camera it began on, at its own end.
    static engine::Task<void> Shake(engine::Ref<engine::VirtualCamera> camera, float intensity, float period);

    engine::Ref<engine::VirtualCamera> _centerCamera;
    engine::Ref<engine::VirtualCamera> _leftCamera;
    engine::Ref<engine::VirtualCamera> _rightCamera;
    float _cameraShakePeriod = 0.3f;
    float _cameraShakeIntensity = 20.0f;
    std::int32_t _currentLane = 1;
};

}  // namespace game
