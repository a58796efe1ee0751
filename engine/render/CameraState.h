#pragma once
// What a virtual camera's pipeline works on: where the camera is, where it looks and its
// lens. Extensions may rewrite it after each stage.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The pipeline's stages, in the order they run.
enum class CameraStage : int { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

struct CameraState {
    Vector3 rawPosition;
    Quaternion rawOrientation;
    float fieldOfView = 60.0f;  // vertical, degrees
};

}  // namespace engine
