/*
 * Small scenes of primitive meshes are painted through one camera, and the resulting window
 * triangles are checked for place, depth, colour and order. The fixture makes the camera before
 * each test; the test adds meshes, paints them and reads the flattened corners back. No frame is
 * stepped between a change and the next painting, so the painter has to take transforms and
 * materials as they stand.
 */
#include "app/tessaly/window/WorldPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineFixture.h"

namespace tessaly::window {
namespace {

using engine::Color;
using engine::PrimitiveMesh;
using engine::Vector3;

constexpr float kWidth = 400.0f;
constexpr float kHeight = 300.0f;

class WorldPainterTest : public testsupport::EngineTest {
protected:
    WorldPainterTest() {
        engine::SceneObject& eye = engine::SceneObject::Create("Eye");
        eye.SetTag(engine::Camera::kMainCameraTag);
        camera = &eye.AddComponent<engine::Camera>();
    }

    engine::MeshRenderer& Add(PrimitiveMesh mesh, Vector3 position, Color color = Color::White()) {
        engine::SceneObject& object = engine::SceneObject::Create("Mesh");
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.GetMaterial().SetColor(color);
        return renderer;
    }

    // The corners of every face, in the painter's order.
    std::vector<RasterVertex> Paint(engine::Vector2 curvature = {}) {
        std::vector<WorldPainter::Face> faces;
        WorldPainter::Paint(WorldView::Of(*camera, kWidth, kHeight, curvature), faces);
        std::vector<RasterVertex> corners;
        for (const WorldPainter::Face& face : faces) {
            corners.insert(corners.end(), std::begin(face.corners), std::end(face.corners));
        }
        return corners;
    }

    // Corners shared by two triangles count twice. For a square cut along its diagonal the two
    // doubled corners lie opposite each other, so the mean is still the middle.
    static engine::Vector2 Centre(const std::vector<RasterVertex>& v) {
        engine::Vector2 c;
        for (const RasterVertex& vertex : v) {
            c.x += vertex.x / static_cast<float>(v.size());
            c.y += vertex.y / static_cast<float>(v.size());
        }
        return c;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(WorldPainterTest, ACubeAheadShowsItsNearFaceInTheMiddleOfTheWindow) {
    Add(PrimitiveMesh::Cube, {0, 0, 5}, Color(1, 0, 0));
    std::vector<RasterVertex> v = Paint();

    ASSERT_FALSE(v.empty());
    engine::Vector2 centre = Centre(v);
    EXPECT_NEAR(centre.x, kWidth / 2, 1.0f);
    EXPECT_NEAR(centre.y, kHeight / 2, 1.0f);
    // A unit face 4.5 ahead under a 60 degree view: 1 / (2 * 4.5 * tan 30) of the height.
    float expected = kHeight / (2.0f * 4.5f * std::tan(3.14159265f / 6.0f));
    // The expected side is about 57.7 pixels: 300 / (9 * 0.577). Both extremes start from a real
    // corner, so no invented value can widen the span.
    float top = v[0].y;
    float bottom = v[0].y;
    for (const RasterVertex& vertex : v) {
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
        // Seen square on, only the face towards the camera, at its depth.
        EXPECT_NEAR(vertex.depth, 4.5f, 1e-4f);
        EXPECT_GT(vertex.color.r, 0.0f);
        EXPECT_EQ(vertex.color.g, 0.0f);
        EXPECT_EQ(vertex.color.a, 1.0f);
    }
    EXPECT_NEAR(bottom - top, expected, 0.5f);
}

TEST_F(WorldPainterTest, NothingBehindTheCameraPastTheFarPlaneOffTheWindowOrSwitchedOff) {
    camera->SetFarClipPlane(50.0f);
    Add(PrimitiveMesh::Sphere, {0, 0, -5});
    Add(PrimitiveMesh::Sphere, {0, 0, 80});
    // At depth 5 a 60 degree view reaches about 3.85 units to each side (5 * 0.577 * 4 / 3), far
    // short of 40.
    Add(PrimitiveMesh::Sphere, {40, 0, 5});
    Add(PrimitiveMesh::Sphere, {0, 0, 5}).SetEnabled(false);
    Add(PrimitiveMesh::Sphere, {0, 0, 6}).GetSceneObject().SetActive(false);
    EXPECT_TRUE(Paint().empty());
}

// The cubes are added out of order, so keeping the order of creation would fail in either group.
// Each shows only its near face, half a unit before its centre: 10 and 20 give 9.5 and 19.5, then
// 15 and 5 give 14.5 and 4.5.
TEST_F(WorldPainterTest, OpaqueFacesComeNearToFarThenTranslucentOnesFarToNear) {
    Add(PrimitiveMesh::Cube, {0, 0, 20}, Color(0, 1, 0));
    Add(PrimitiveMesh::Cube, {0, 0, 5}, Color(0, 0, 1, 0.5f));
    Add(PrimitiveMesh::Cube, {0, 0, 10}, Color(1, 0, 0));
    Add(PrimitiveMesh::Cube, {0, 0, 15}, Color(1, 1, 1, 0.5f));
    std::vector<RasterVertex> v = Paint();
    ASSERT_FALSE(v.empty());
    std::vector<float> depths;
    for (const RasterVertex& vertex : v) {
        // Runs of equal depth become one entry. Exact comparison works because these halves have
        // exact float values and the faces lie square to the view.
        if (depths.empty() || depths.back() != vertex.depth) {
            depths.push_back(vertex.depth);
        }
    }
    EXPECT_EQ(depths, (std::vector<float>{9.5f, 19.5f, 14.5f, 4.5f}));
}

// The near face at 4.5 is 4.5 / 30, or 15 percent, fogged; the far one at 39.5 lies past the end
// distance, so none of its red remains.
TEST_F(WorldPainterTest, FogTakesOverWithDepth) {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogStartDistance(0.0f);
    engine::RenderSettings::SetFogEndDistance(30.0f);
    engine::RenderSettings::SetFogColor(Color(0, 1, 0));
    Add(PrimitiveMesh::Cube, {0, 0, 5}, Color(1, 0, 0));
    Add(PrimitiveMesh::Cube, {0, 0, 40}, Color(1, 0, 0));
    std::vector<RasterVertex> v = Paint();
    ASSERT_GE(v.size(), 12u);
    // Near to far: the near cube, mostly clear, then the far one, wholly fogged.
    EXPECT_GT(v.front().color.r, v.front().color.g);
    EXPECT_EQ(v.back().color.r, 0.0f);
    EXPECT_EQ(v.back().color.g, 1.0f);
}

// Bending moves a point by the square of its depth and projection divides by depth once, so the
// shift in pixels grows with depth: about 12 at 4.5 and 77 at 29.5, well over the factor of two
// asked for.
TEST_F(WorldPainterTest, CurvatureBendsTheDistanceMoreThanTheNear) {
    engine::Transform& cube = Add(PrimitiveMesh::Cube, {0, 0, 5}).GetSceneObject().GetTransform();
    float nearFlat = Centre(Paint()).y;
    float nearBent = Centre(Paint({0.0f, 0.01f})).y;
    cube.SetPosition({0, 0, 30});
    float farFlat = Centre(Paint()).y;
    float farBent = Centre(Paint({0.0f, 0.01f})).y;
    EXPECT_GT(nearBent, nearFlat);  // dropped, down the window
    EXPECT_GT(farBent - farFlat, 2.0f * (nearBent - nearFlat));
    EXPECT_GT(Centre(Paint({0.01f, 0.0f})).x, kWidth / 2 + 1.0f);
}

TEST_F(WorldPainterTest, AGroundReachingBehindTheCameraIsCutAtTheNearPlane) {
    camera->GetSceneObject().GetTransform().SetPosition({0, 1, 0});
    Add(PrimitiveMesh::Plane, {0, 0, 0}, Color(0.5f, 0.5f, 0.5f));
    std::vector<RasterVertex> v = Paint();
    ASSERT_FALSE(v.empty());
    for (const RasterVertex& vertex : v) {
        // Projection divides by depth, so a corner left at zero depth would give an infinite or
        // undefined pixel.
        ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y));
        EXPECT_GE(vertex.depth, camera->NearClipPlane() - 1e-4f);
        // The ground lies below the eye: on the lower half of the window.
        EXPECT_GE(vertex.y, kHeight / 2 - 0.5f);
    }
}

// A negative scale on one axis reverses the winding of the triangles, and culling by winding alone
// would then keep the inside faces. The cube sits off the view axis because on it the near and far
// faces would share a centre; here they land about 29 and 24 pixels from the middle on each axis,
// so showing the wrong one is noticed.
TEST_F(WorldPainterTest, AMirroringScaleStillShowsTheOutsideFaces) {
    engine::Transform& cube = Add(PrimitiveMesh::Cube, {0.5f, 0.5f, 5}).GetSceneObject().GetTransform();
    std::vector<RasterVertex> plain = Paint();
    cube.SetLocalScale({-1, 1, 1});
    std::vector<RasterVertex> mirrored = Paint();
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(mirrored.size(), plain.size());
    EXPECT_NEAR(Centre(mirrored).x, Centre(plain).x, 1e-3f);
    EXPECT_NEAR(Centre(mirrored).y, Centre(plain).y, 1e-3f);
}

}  // namespace
}  // namespace tessaly::window
