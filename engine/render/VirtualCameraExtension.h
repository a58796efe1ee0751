#pragma once
// VirtualCameraExtension: a component beside a virtual camera that is called after each stage
// of that camera's pipeline and may change the state (the raw position, for one).

#include "engine/render/CameraState.h"
#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera;

class VirtualCameraExtension : public Component {
public:
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;

protected:
    VirtualCameraExtension() = default;
};

}  // namespace engine
