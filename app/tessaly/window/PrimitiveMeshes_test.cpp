/*
 * Checks the triangles of each primitive mesh against the size and the facing that scene data
 * relies on. One parameterised test walks the triangles once, growing a bounding box, testing each
 * normal and summing the normals, then compares the totals with the case's expectations. The table
 * at the end supplies one case per mesh.
 */
#include "app/tessaly/window/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace tessaly::window {
namespace {

using engine::PrimitiveMesh;
using engine::Vector3;

struct MeshCase {
    PrimitiveMesh mesh;
    std::string name;
    Vector3 extent;  // half size along each axis
    // A closed solid is tested for facing away from its centre; an open face is tested against
    // `facing` instead.
    bool closed;
    Vector3 facing;  // the one direction of an open face
};

// GoogleTest finds this by its name and prints the case as its mesh in failure messages.
void PrintTo(const MeshCase& c, std::ostream* out) { *out << c.name; }

class PrimitiveMeshesTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshesTest, HasTheSizeSceneDataExpectsAndFacesOutward) {
    const MeshCase& c = GetParam();
    const auto& triangles = PrimitiveTriangles(c.mesh);
    ASSERT_FALSE(triangles.empty());
    // The bounds start inside out, so the first corner replaces both.
    Vector3 low(1e9f, 1e9f, 1e9f);
    Vector3 high(-1e9f, -1e9f, -1e9f);
    Vector3 areaWeighted;
    for (const MeshTriangle& t : triangles) {
        for (Vector3 p : {t.a, t.b, t.c}) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        // The cross product is twice the triangle's area long, so near zero means a collapsed
        // triangle, and the sum below is weighted by area without further work.
        Vector3 normal = Vector3::Cross(t.b - t.a, t.c - t.a);
        ASSERT_GT(normal.Magnitude(), 1e-6f) << "degenerate triangle";
        Vector3 centre = (t.a + t.b + t.c) / 3.0f;
        // The solids sit around the origin, so a triangle's centre is itself an outward direction.
        EXPECT_GT(Vector3::Dot(normal, c.closed ? centre : c.facing), 0.0f);
        areaWeighted += normal;
    }
    EXPECT_NEAR(high.x, c.extent.x, 1e-4f);
    EXPECT_NEAR(high.y, c.extent.y, 1e-4f);
    EXPECT_NEAR(high.z, c.extent.z, 1e-4f);
    EXPECT_NEAR(low.x, -c.extent.x, 1e-4f);
    EXPECT_NEAR(low.y, -c.extent.y, 1e-4f);
    EXPECT_NEAR(low.z, -c.extent.z, 1e-4f);
    if (c.closed) {
        // A closed surface's outward normals, weighted by area, cancel out: no face missing.
        EXPECT_NEAR(areaWeighted.Magnitude(), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrimitiveMeshesTest,
    ::testing::Values(MeshCase{PrimitiveMesh::Cube, "Cube", {0.5f, 0.5f, 0.5f}, true, {}},
                      MeshCase{PrimitiveMesh::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, true, {}},
                      MeshCase{PrimitiveMesh::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}, true, {}},
                      MeshCase{PrimitiveMesh::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}, true, {}},
                      MeshCase{PrimitiveMesh::Plane, "Plane", {5.0f, 0.0f, 5.0f}, false, Vector3::Up()},
                      MeshCase{PrimitiveMesh::Quad, "Quad", {0.5f, 0.5f, 0.0f}, false, -Vector3::Forward()}),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tessaly::window
