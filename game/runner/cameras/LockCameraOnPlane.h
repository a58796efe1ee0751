#pragma once
// LockCameraOnPlane: a camera-rig extension that pins chosen axes of the camera's position to
// fixed values, after the body stage placed it.

#include "engine/render/VirtualCameraExtension.h"

namespace game {

class LockCameraOnPlane : public engine::VirtualCameraExtension {
public:
    void PostPipelineStageCallback(engine::VirtualCamera& camera, engine::CameraStage stage, engine::CameraState& state,
                                   float deltaTime) override;

    bool lockX = false;
    float positionX = 0.0f;
    bool lockY = false;
    float positionY = 0.0f;
    bool lockZ = false;
    float positionZ = 0.0f;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace game
