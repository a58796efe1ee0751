/*
 * Turns the box's local centre and size into a world-space shape, and registers both fields for
 * scene data.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

PhysicsShape BoxCollider::WorldShape() const {
    const Transform& t = GetTransform();
    // Box takes half extents: size 2 under scale 3 gives 3.
    Vector3 half = Vector3::Scale(_size, t.LossyScale()) * 0.5f;
    return PhysicsShape::Box(t.TransformPoint(_center), half, t.Rotation());
}

void BoxCollider::RegisterType() {
    TypeBuilder<BoxCollider>("BoxCollider")
        .Inherits<Collider>()
        .Field("center", &BoxCollider::_center)
        .Field("size", &BoxCollider::_size);
}

}  // namespace engine
