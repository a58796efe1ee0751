#pragma once
// WorldView: how the live camera sees the world this frame, for drawing it in perspective.
// World points go to camera space (+z ahead, +y up, +x right), where the world curvature
// bends them by the square of their depth as the game's curved-world shaders do: positive x
// bends the distance to the right, positive y drops it below the horizon. Camera-space
// points go to window pixels (origin top left) through the vertical field of view.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace tessaly::window {

struct WorldView {
    engine::Vector3 position;
    engine::Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float width = 1.0f;  // pixels
    float height = 1.0f;
    engine::Vector2 curvature;

    // The camera's pose and lens on a window of `width` by `height` pixels.
    static WorldView Of(const engine::Camera& camera, float width, float height, engine::Vector2 curvature);

    // Camera space, unbent.
    engine::Vector3 ToCamera(engine::Vector3 world) const;
    // A camera-space point moved by the curvature.
    engine::Vector3 Bend(engine::Vector3 camera) const;
    // Pixels of a camera-space point ahead of the camera (z > 0).
    engine::Vector2 ToScreen(engine::Vector3 camera) const;
};

}  // namespace tessaly::window
