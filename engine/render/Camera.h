#pragma once
// Camera: a perspective view of the world, as data for the window: field of view (vertical,
// degrees), near and far clip planes and the colour the view is cleared to. The main camera
// is the first enabled camera, in scene order, on an active object tagged "MainCamera".

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Null when no camera qualifies.
    static Camera* Main();

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    Color _backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
};

}  // namespace engine
