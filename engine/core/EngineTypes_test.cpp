/*
 * Checks that registered engine types can be built from scene data with their fields filled in.
 * The fixture registers the types and adds a small scene document under "scenes/Stage"; the test
 * loads it as "Stage" and reads the values back through the components' getters.
 */
#include "engine/core/EngineTypes.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class EngineTypesTest : public testsupport::EngineTest {
protected:
    EngineTypesTest() {
        // Comes before any scene is loaded, since the document below names its components by type
        // string.
        RegisterEngineTypes();
        Assets::AddDocument("scenes/Stage", nlohmann::json::parse(R"({
            "type": "Scene",
            "objects": [
              {"name": "Side", "components": [{"type": "Camera"}]},
              {"name": "Eye", "tag": "MainCamera", "components": [
                 {"type": "Camera", "fields": {"fieldOfView": 45, "nearClipPlane": 0.5, "farClipPlane": 200,
                                               "backgroundColor": "#336699"}}]},
              {"name": "Pickup", "layer": 8, "components": [
                 {"type": "SphereCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "radius": 0.25}},
                 {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "material": {
                    "color": [1, 0.8, 0], "mainTexture": "coin", "floats": {"_SpeedRotation": 2.5},
                    "colors": {"_Rim": [1, 1, 1, 0.5]}}}}]},
              {"name": "Barrier", "layer": 9, "components": [
                 {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [3, 1, 0.5]}}]}
            ]})"));
    }
};

TEST_F(EngineTypesTest, SceneDataBuildsTheEngineComponents) {
    LogCapture log;
    SceneManager::LoadSceneNow("Stage");
    // A clean log matters as much as the values: a field that was skipped with a warning would
    // fail here.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // "Side" comes first in the document and also has a Camera, so getting "Eye" shows that the
    // MainCamera tag decides, not the order.
    Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetSceneObject().Name(), "Eye");
    EXPECT_EQ(main->FieldOfView(), 45.0f);
    EXPECT_EQ(main->NearClipPlane(), 0.5f);
    EXPECT_EQ(main->FarClipPlane(), 200.0f);
    // The last pair of #336699 is 0x99 = 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(main->BackgroundColor().b, 0.6f, 1e-6f);

    auto* pickup = SceneManager::FindFirstObjectOfType<SphereCollider>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->IsTrigger());
    EXPECT_EQ(pickup->Center(), Vector3(0, 1, 0));
    EXPECT_EQ(pickup->Radius(), 0.25f);
    const MeshRenderer* renderer = pickup->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Mesh(), PrimitiveMesh::Cylinder);
    // The document gives three numbers for this color and four for "_Rim", so both list lengths
    // are covered.
    EXPECT_EQ(renderer->GetMaterial().GetColor(), Color(1, 0.8f, 0));
    EXPECT_EQ(renderer->GetMaterial().MainTexture(), "coin");
    EXPECT_EQ(renderer->GetMaterial().GetFloat("_SpeedRotation"), 2.5f);
    EXPECT_EQ(renderer->GetMaterial().GetColor("_Rim"), Color(1, 1, 1, 0.5f));

    auto* barrier = SceneManager::FindFirstObjectOfType<BoxCollider>();
    ASSERT_NE(barrier, nullptr);
    // The barrier's data leaves out "isTrigger", so this checks the default.
    EXPECT_FALSE(barrier->IsTrigger());
    EXPECT_EQ(barrier->Size(), Vector3(3, 1, 0.5f));

    // The "Side" camera is still enabled, yet it does not step in as main because it lacks the
    // tag.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
