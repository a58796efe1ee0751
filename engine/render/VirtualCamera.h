#pragma once
// VirtualCamera: one way of placing the real camera, which a CameraBrain takes over while this
// one is live (the enabled camera of highest priority, the latest enabled among equals). Its
// pipeline runs only while it is live or blending in:
//   Body      at the follow target plus the follow offset (or at its own object without one);
//   Aim       turned toward the look-at target (or its own object's rotation without one);
//   Noise     shaken by smooth noise: per-axis amplitude times the amplitude gain, at the
//             per-axis frequency times the frequency gain, in the camera's own axes;
//   Finalize  nothing of its own.
// After each stage every enabled VirtualCameraExtension on its object may rewrite the state.
// The noise is a fixed function of time, so it draws nothing from the shared generator.

#include <cstdint>
#include <vector>

#include "engine/render/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

class VirtualCamera final : public Component {
public:
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    Transform* Follow() const { return _follow.Get(); }
    void SetFollow(Transform* target) { _follow = target; }
    Transform* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* target) { _lookAt = target; }
    Vector3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(Vector3 offset) { _followOffset = offset; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    float AmplitudeGain() const { return _amplitudeGain; }
    void SetAmplitudeGain(float gain) { _amplitudeGain = gain; }
    float FrequencyGain() const { return _frequencyGain; }
    void SetFrequencyGain(float gain) { _frequencyGain = gain; }
    Vector3 NoiseAmplitude() const { return _noiseAmplitude; }
    void SetNoiseAmplitude(Vector3 amplitude) { _noiseAmplitude = amplitude; }
    Vector3 NoiseFrequency() const { return _noiseFrequency; }
    void SetNoiseFrequency(Vector3 frequency) { _noiseFrequency = frequency; }

    // The state its pipeline left last.
    const CameraState& State() const { return _state; }
    // Runs the pipeline for a frame of `deltaTime` seconds (the brain calls it).
    const CameraState& UpdateCameraState(float deltaTime);

    // Enabled virtual cameras on active objects, in the order they were enabled.
    static const std::vector<VirtualCamera*>& Enabled();
    // Grows each time a camera is enabled: the larger, the more recently.
    std::uint64_t EnableSequence() const { return _enableSequence; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunExtensions(CameraStage stage, CameraState& state, float deltaTime);

    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    Vector3 _followOffset;
    float _fieldOfView = 60.0f;
    float _amplitudeGain = 1.0f;
    float _frequencyGain = 1.0f;
    Vector3 _noiseAmplitude;  // no noise until the scene asks for some
    Vector3 _noiseFrequency = Vector3::One();

    CameraState _state;
    double _noiseTime = 0.0;
    std::uint64_t _enableSequence = 0;
};

}  // namespace engine
