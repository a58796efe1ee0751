/*
 * Builds boxes and spheres in world space and answers whether two of them overlap and how far
 * along a ray one is entered. Overlaps compares bounding spheres first, then sends the pair to the
 * test for its kinds; RayEntry likewise picks a test by kind. The tests keep no state. They rely
 * on the factories having made extents and radii non-negative, and on axes of unit length, since
 * plain dot products serve as distances along them.
 */
#include "engine/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Keeps the separating-axis test sound when two box edges are (nearly) parallel and their
// cross product degenerates.
constexpr float kParallelEpsilon = 1e-6f;

float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Separating axes of two oriented boxes: the 3 + 3 face normals and the 9 edge crosses.
bool BoxesOverlap(const PhysicsShape& a, const PhysicsShape& b) {
    float r[3][3] = {};
    float absR[3][3] = {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Row i, column j holds b's axis j measured along a's axis i, so the rest of the test
            // runs in a's frame.
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelEpsilon;
        }
    }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};

    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // The strict comparison keeps touching boxes overlapping: two aligned boxes of half extent
        // 0.5 whose centres are 1 apart give 1 against slightly more than 1, which separates
        // nothing.
        if (std::fabs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + eb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The axis is the cross product of a's axis i and b's axis j, left at its natural
            // length. Both sides of the comparison scale with that length, so normalising it would
            // change nothing.
            float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

Vector3 ClosestPointInBox(const PhysicsShape& box, Vector3 p) {
    Vector3 d = p - box.center;
    Vector3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        float e = Component(box.halfExtents, i);
        // std::clamp needs -e <= e, which holds because Box stores absolute half extents. A point
        // inside the box comes back as itself, giving SphereOverlapsBox a distance of zero.
        closest += box.axes[i] * std::clamp(Vector3::Dot(d, box.axes[i]), -e, e);
    }
    return closest;
}

bool SphereOverlapsBox(const PhysicsShape& sphere, const PhysicsShape& box) {
    Vector3 closest = ClosestPointInBox(box, sphere.center);
    return (closest - sphere.center).SqrMagnitude() <= sphere.radius * sphere.radius;
}

std::optional<float> RayEntryBox(const PhysicsShape& box, Vector3 origin, Vector3 direction) {
    Vector3 d = origin - box.center;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        float e = Component(box.halfExtents, i);
        float o = Vector3::Dot(d, box.axes[i]);
        float v = Vector3::Dot(direction, box.axes[i]);
        // A ray parallel to this pair of faces never crosses them, so it misses when it lies
        // outside them and is otherwise unconstrained. This also avoids dividing by almost zero.
        if (std::fabs(v) < kParallelEpsilon) {
            if (std::fabs(o) > e) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-e - o) / v;
        float t2 = (e - o) / v;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The ray is inside the box only while it is between all three pairs of faces, hence the
        // latest entry and the earliest exit. From the origin along +z, a box of half extent 1 at
        // z = 10 gives 9 and 11, so the entry is 9.
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    if (enter < 0.0f) {
        return std::nullopt;  // starts inside, or the box is behind the origin
    }
    return enter;
}

std::optional<float> RayEntrySphere(const PhysicsShape& sphere, Vector3 origin, Vector3 direction) {
    Vector3 m = origin - sphere.center;
    float b = Vector3::Dot(m, direction);
    float c = m.SqrMagnitude() - sphere.radius * sphere.radius;
    if (c < 0.0f || b > 0.0f) {
        return std::nullopt;  // starts inside, or points away from it
    }
    // This is the quadratic for a unit direction, so a longer one would give wrong distances. A
    // sphere of radius 0.5 five units ahead has b = -5 and c = 24.75, leaving 0.25, and the entry
    // is 5 - 0.5 = 4.5.
    float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    return -b - std::sqrt(discriminant);
}

}  // namespace

PhysicsShape PhysicsShape::Box(Vector3 center, Vector3 halfExtents, Quaternion orientation) {
    PhysicsShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.axes = {orientation * Vector3::Right(), orientation * Vector3::Up(), orientation * Vector3::Forward()};
    shape.halfExtents = Abs(halfExtents);
    // The half diagonal reaches the corners, so the early rejection in Overlaps cannot drop a box
    // that really touches.
    shape.bound = shape.halfExtents.Magnitude();
    return shape;
}

PhysicsShape PhysicsShape::Sphere(Vector3 center, float radius) {
    PhysicsShape shape;
    shape.kind = Kind::Sphere;
    shape.center = center;
    shape.radius = std::fabs(radius);
    shape.bound = shape.radius;
    return shape;
}

bool Overlaps(const PhysicsShape& a, const PhysicsShape& b) {
    using Kind = PhysicsShape::Kind;
    // Most pairs are far apart; this settles them before the exact tests, and is the exact
    // test for two spheres.
    float reach = a.bound + b.bound;
    if ((a.center - b.center).SqrMagnitude() > reach * reach) {
        return false;
    }
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        return true;
    }
    if (a.kind == Kind::Sphere) {
        return SphereOverlapsBox(a, b);
    }
    if (b.kind == Kind::Sphere) {
        return SphereOverlapsBox(b, a);
    }
    return BoxesOverlap(a, b);
}

std::optional<float> RayEntry(const PhysicsShape& shape, Vector3 origin, Vector3 direction) {
    return shape.kind == PhysicsShape::Kind::Box ? RayEntryBox(shape, origin, direction)
                                                 : RayEntrySphere(shape, origin, direction);
}

}  // namespace engine
