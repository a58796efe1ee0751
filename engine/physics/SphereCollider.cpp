/*
 * Turns the collider's local centre and radius into a world-space sphere, and lists both fields
 * for the type registry.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

PhysicsShape SphereCollider::WorldShape() const {
    const Transform& t = GetTransform();
    Vector3 s = t.LossyScale();
    // Absolute values make a mirrored axis count by its size: radius 0.5 under scale (1, -3, 2)
    // becomes 1.5.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return PhysicsShape::Sphere(t.TransformPoint(_center), _radius * scale);
}

void SphereCollider::RegisterType() {
    TypeBuilder<SphereCollider>("SphereCollider")
        .Inherits<Collider>()
        .Field("center", &SphereCollider::_center)
        .Field("radius", &SphereCollider::_radius);
}

}  // namespace engine
