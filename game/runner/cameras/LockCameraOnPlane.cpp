/*
 * Overwrites the position the camera has just computed, one axis at a time, and leaves the
 * unlocked axes alone.
 */
#include "game/runner/cameras/LockCameraOnPlane.h"

#include "engine/types/TypeRegistry.h"

namespace game {

void LockCameraOnPlane::PostPipelineStageCallback(engine::VirtualCamera& /*camera*/, engine::CameraStage stage,
                                                  engine::CameraState& state, float /*deltaTime*/) {
    // The callback is told which stage has run. Only Body counts here, so the pinned values
    // replace the position that this stage produced.
    if (stage != engine::CameraStage::Body) {
        return;
    }
    // Each axis has its own switch: locking x at 0.5 and z at -3 turns (9, 9, 9) into (0.5, 9,
    // -3).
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

void LockCameraOnPlane::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<LockCameraOnPlane>("LockCameraOnPlane")
        .Field("lockX", &LockCameraOnPlane::lockX)
        .Field("positionX", &LockCameraOnPlane::positionX)
        .Field("lockY", &LockCameraOnPlane::lockY)
        .Field("positionY", &LockCameraOnPlane::positionY)
        .Field("lockZ", &LockCameraOnPlane::lockZ)
        .Field("positionZ", &LockCameraOnPlane::positionZ);
}

}  // namespace game
