#pragma once
// SphereCollider: a sphere of `radius` around `center`, in the object's local space. A
// non-uniform scale scales the radius by its largest component, so the sphere stays a sphere.

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) {
        _center = center;
        ShapeChanged();
    }
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }

    PhysicsShape WorldShape() const override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace engine
