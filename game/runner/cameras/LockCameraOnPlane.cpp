#include "game/runner/cameras/LockCameraOnPlane.h"

namespace game {

void LockCameraOnPlane::PostPipelineStageCallback(engine::VirtualCamera& /*camera*/, engine::CameraStage stage,
                                                  engine::CameraState& state, float /*deltaTime*/) {
    if (stage != engine::CameraStage::Body) {
        return;
    }
    if (lockX) {
        state.rawPosition.x = positionX;
    }
    if (lockY) {
        state.rawPosition.y = positionY;
    }
    if (lockZ) {
        state.rawPosition.z = positionZ;
    }
}

}  // namespace game
