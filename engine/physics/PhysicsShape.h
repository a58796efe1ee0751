#pragma once
// A collider's shape in world space, and the overlap and ray tests between shapes. A box is
// oriented (centre, three unit axes, half extents along them); a sphere is a centre and a
// radius. Touching counts as overlapping.

#include <array>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct PhysicsShape {
    enum class Kind { Box, Sphere };

    Kind kind = Kind::Sphere;
    Vector3 center;
    std::array<Vector3, 3> axes{Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 halfExtents;
    float radius = 0.0f;
    float bound = 0.0f;  // radius of a sphere around the centre holding the whole shape

    static PhysicsShape Box(Vector3 center, Vector3 halfExtents, Quaternion orientation);
    static PhysicsShape Sphere(Vector3 center, float radius);
};

bool Overlaps(const PhysicsShape& a, const PhysicsShape& b);

// Distance along the unit `direction` at which the ray from `origin` enters the shape, or
// none. A ray that starts inside a shape does not hit it.
std::optional<float> RayEntry(const PhysicsShape& shape, Vector3 origin, Vector3 direction);

}  // namespace engine
