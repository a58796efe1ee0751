#pragma once
// CameraBrain: sits on the real Camera and, in its LateUpdate, places it where the live
// virtual camera says: the enabled virtual camera of highest priority, the latest enabled
// among equals. When the live camera changes it blends, on scaled time, from where the camera
// was to the new one over the blend time (ease in and out); the starting point moves along
// with the new camera, so a blend does not fall behind a moving target. A change during a
// blend starts from where that blend had got to. With a blend time of 0, or for the first live camera, it
// cuts. With no virtual camera enabled it leaves the camera alone.
// LateUpdates run in scene order: put the camera after the objects its cameras follow.

#include "engine/render/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class VirtualCamera;

class CameraBrain final : public Component {
public:
    // Seconds.
    float DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(float seconds) { _defaultBlend = seconds; }

    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // The camera's state as last written.
    const CameraState& Output() const { return _output; }

    // The camera that should be live now, or null.
    static VirtualCamera* ChooseLive();

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    CameraState Blend(const CameraState& target, float deltaTime);
    void Write(const CameraState& state);

    float _defaultBlend = 2.0f;
    Ref<VirtualCamera> _live;
    bool _hasOutput = false;
    CameraState _output;
    bool _blending = false;
    float _blendElapsed = 0.0f;
    // Once the blend has begun, its position is the offset from the new camera's.
    CameraState _blendFrom;
    bool _blendStarting = false;
};

}  // namespace engine
