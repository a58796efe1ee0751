/*
 * A point passes through three steps: into camera space, bent by its depth, then projected to
 * pixels. The order matters, since the bend needs camera depth and the projection divides by it
 * without a check of its own.
 */
#include "app/tessaly/window/WorldView.h"

#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace tessaly::window {

WorldView WorldView::Of(const engine::Camera& camera, float width, float height, engine::Vector2 curvature) {
    const engine::Transform& transform = camera.GetSceneObject().GetTransform();
    WorldView view;
    view.position = transform.Position();
    view.rotation = transform.Rotation();
    view.fieldOfView = camera.FieldOfView();
    view.nearClip = camera.NearClipPlane();
    view.farClip = camera.FarClipPlane();
    view.width = width;
    view.height = height;
    view.curvature = curvature;
    return view;
}

engine::Vector3 WorldView::ToCamera(engine::Vector3 world) const { return rotation.Inverse() * (world - position); }

engine::Vector3 WorldView::Bend(engine::Vector3 camera) const {
    float depthSquared = camera.z * camera.z;
    return {camera.x + curvature.x * depthSquared, camera.y - curvature.y * depthSquared, camera.z};
}

engine::Vector2 WorldView::ToScreen(engine::Vector3 camera) const {
    // Half the vertical angle in radians, hence 360 rather than 180. At 60 degrees and 300 pixels
    // of height the focal length is 150 / 0.577, about 260 pixels; it serves both axes, so the
    // window's width only moves the centre.
    float halfAngle = fieldOfView * std::numbers::pi_v<float> / 360.0f;
    float focal = 0.5f * height / std::tan(halfAngle);
    return {0.5f * width + camera.x / camera.z * focal, 0.5f * height - camera.y / camera.z * focal};
}

}  // namespace tessaly::window
