#include "app/tessaly/window/PrimitiveMeshes.h"

#include <cmath>
#include <numbers>

namespace tessaly::window {
namespace {

using engine::Vector3;

constexpr int kSegments = 16;  // around the round solids
constexpr int kRings = 8;      // pole to pole on the sphere, per cap on the capsule

// Adds a triangle turned so that its normal points along `outward`.
void AddFacing(std::vector<MeshTriangle>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f) {
        std::swap(b, c);
    }
    out.push_back({a, b, c});
}

// The solids are convex around their centre, so "away from the origin" is outward.
void AddOutward(std::vector<MeshTriangle>& out, Vector3 a, Vector3 b, Vector3 c) {
    AddFacing(out, a, b, c, (a + b + c) / 3.0f);
}

void AddQuad(std::vector<MeshTriangle>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    AddFacing(out, a, b, c, outward);
    AddFacing(out, a, c, d, outward);
}

std::vector<MeshTriangle> Cube() {
    std::vector<MeshTriangle> out;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            auto corner = [&](float u, float v) {
                float p[3] = {0, 0, 0};
                p[axis] = side;
                p[(axis + 1) % 3] = u;
                p[(axis + 2) % 3] = v;
                return Vector3(p[0], p[1], p[2]);
            };
            float n[3] = {0, 0, 0};
            n[axis] = side;
            AddQuad(out, corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f),
                    Vector3(n[0], n[1], n[2]));
        }
    }
    return out;
}

// A point on a round solid: `angle` around Y, at height y and radius r.
Vector3 Around(float angle, float y, float r) { return {r * std::cos(angle), y, r * std::sin(angle)}; }

float SegmentAngle(int i) { return 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments; }

// Bands between rings given as (height, radius) pairs, top first.
void AddBands(std::vector<MeshTriangle>& out, const std::vector<std::pair<float, float>>& rings) {
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        auto [y0, r0] = rings[ring];
        auto [y1, r1] = rings[ring + 1];
        for (int i = 0; i < kSegments; ++i) {
            Vector3 a = Around(SegmentAngle(i), y0, r0);
            Vector3 b = Around(SegmentAngle(i + 1), y0, r0);
            Vector3 c = Around(SegmentAngle(i + 1), y1, r1);
            Vector3 d = Around(SegmentAngle(i), y1, r1);
            if (r0 > 0.0f) {
                AddOutward(out, a, b, c);
            }
            if (r1 > 0.0f) {
                AddOutward(out, a, c, d);
            }
        }
    }
}

// Rings of a half sphere of `radius` whose equator sits at `equator`, pole first; `up` picks
// the top or the bottom cap.
std::vector<std::pair<float, float>> CapRings(float radius, float equator, bool up) {
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= kRings / 2; ++i) {
        float polar = std::numbers::pi_v<float> * static_cast<float>(i) / kRings;  // 0 at the pole
        float y = radius * std::cos(polar);
        rings.emplace_back(up ? equator + y : equator - y, radius * std::sin(polar));
    }
    return rings;
}

std::vector<std::pair<float, float>> SphereRings() {
    std::vector<std::pair<float, float>> rings = CapRings(0.5f, 0.0f, true);
    std::vector<std::pair<float, float>> bottom = CapRings(0.5f, 0.0f, false);
    rings.insert(rings.end(), bottom.rbegin() + 1, bottom.rend());
    return rings;
}

std::vector<std::pair<float, float>> CapsuleRings() {
    std::vector<std::pair<float, float>> rings = CapRings(0.5f, 0.5f, true);
    std::vector<std::pair<float, float>> bottom = CapRings(0.5f, -0.5f, false);
    rings.insert(rings.end(), bottom.rbegin(), bottom.rend());
    return rings;
}

std::vector<MeshTriangle> Round(const std::vector<std::pair<float, float>>& rings) {
    std::vector<MeshTriangle> out;
    AddBands(out, rings);
    return out;
}

std::vector<MeshTriangle> Cylinder() {
    std::vector<MeshTriangle> out;
    AddBands(out, {{1.0f, 0.0f}, {1.0f, 0.5f}, {-1.0f, 0.5f}, {-1.0f, 0.0f}});
    return out;
}

std::vector<MeshTriangle> Plane() {
    std::vector<MeshTriangle> out;
    AddQuad(out, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, Vector3::Up());
    return out;
}

std::vector<MeshTriangle> Quad() {
    std::vector<MeshTriangle> out;
    AddQuad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, -Vector3::Forward());
    return out;
}

}  // namespace

const std::vector<MeshTriangle>& PrimitiveTriangles(engine::PrimitiveMesh mesh) {
    static const std::vector<MeshTriangle> kinds[] = {Round(SphereRings()), Round(CapsuleRings()), Cylinder(),
                                                      Cube(),               Plane(),               Quad()};
    return kinds[static_cast<int>(mesh)];
}

}  // namespace tessaly::window
