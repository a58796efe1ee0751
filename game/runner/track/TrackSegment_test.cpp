/*
 * Builds small segments by hand and checks the sampling of their paths, the roots made on enabling
 * and the clean-up. The segments have no instance handle, so cleaning up takes the branch that
 * destroys the object directly. Positions are compared exactly where a lookup lands on a path
 * point through the end case, and with a tolerance where it interpolates.
 */
#include "game/runner/track/TrackSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/character/Coin.h"
#include "game/runner/track/Pooler.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class TrackSegmentTest : public testsupport::EngineTest {
protected:
    TrackSegmentTest() { engine::SceneManager::CreateScene("Main"); }
    // The pool is static and would outlive the test. This destructor runs before the base
    // fixture's, so the pool goes first.
    ~TrackSegmentTest() override { Coin::coinPool.reset(); }

    // A segment whose path runs through the points, each turned by its yaw in degrees.
    TrackSegment& Make(const std::vector<engine::Vector3>& points, const std::vector<float>& yaws = {}) {
        engine::SceneObject& object = engine::SceneObject::Create("Segment");
        // Kept inactive while it is built, so that OnEnable runs at SetActive(true) below, when
        // the path is complete and can be measured.
        object.SetActive(false);
        engine::SceneObject& path = engine::SceneObject::Create("Path", &object.GetTransform());
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::Transform& point = engine::SceneObject::Create("Point", &path.GetTransform()).GetTransform();
            point.SetLocalPosition(points[i]);
            // Points beyond the end of yaws get no turn, so tests that only look at positions can
            // leave the list out.
            point.SetLocalRotation(engine::Quaternion::Euler({0, i < yaws.size() ? yaws[i] : 0.0f, 0}));
        }
        TrackSegment& segment = object.AddComponent<TrackSegment>();
        segment.pathParent = &path.GetTransform();
        object.SetActive(true);
        return segment;
    }

    static engine::Vector3 PointAt(const TrackSegment& segment, float t) {
        engine::Vector3 position;
        engine::Quaternion rotation;
        segment.GetPointAt(t, position, rotation);
        return position;
    }
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(TrackSegmentTest, PointsInterpolateLinearlyAlongThePathAndClampAtItsEnds) {
    TrackSegment& segment = Make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {10, 0, 20}, {10, 0, 30}});
    // Four gaps of 10 each, the corner included.
    EXPECT_FLOAT_EQ(segment.WorldLength(), 40.0f);
    ExpectNear(PointAt(segment, 0.6f), {4, 0, 20});  // 40 % of the way from point 2 to point 3
    // Both sides clamp to t = 0, so they run the same arithmetic and can be compared exactly.
    EXPECT_EQ(PointAt(segment, -1.0f), PointAt(segment, 0.0f));
    EXPECT_EQ(PointAt(segment, 2.0f), engine::Vector3(10, 0, 30)) << "the last point exactly";

    engine::Vector3 position;
    engine::Quaternion rotation;
    // 10 of 40 units is t = 0.25, and over four gaps that gives s = 1, which is point 1.
    segment.GetPointAtInWorldUnit(10.0f, position, rotation);
    ExpectNear(position, {0, 0, 10});
}

TEST_F(TrackSegmentTest, RotationsBlendBetweenNeighbouringPoints) {
    TrackSegment& segment = Make({{0, 0, 0}, {0, 0, 10}}, {0.0f, 90.0f});
    engine::Vector3 position;
    engine::Quaternion rotation;
    segment.GetPointAt(0.5f, position, rotation);
    // Halfway between two unit rotations a normalized linear blend matches a slerp, so 45 degrees
    // is expected here. At other fractions the two would differ slightly.
    EXPECT_NEAR(engine::Quaternion::Angle(rotation, engine::Quaternion::Euler({0, 45, 0})), 0.0f, 0.01f);
}

TEST_F(TrackSegmentTest, APathOfOnePointHasNoLengthAndOnePlace) {
    TrackSegment& segment = Make({{3, 0, 7}});
    EXPECT_EQ(segment.WorldLength(), 0.0f);
    // With one point t is multiplied by zero, so every value ends at the last point, which is also
    // the first.
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f}) {
        EXPECT_EQ(PointAt(segment, t), engine::Vector3(3, 0, 7));
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    // The length is 0 here, so this checks that the distance isn't divided by it.
    segment.GetPointAtInWorldUnit(2.0f, position, rotation);
    EXPECT_EQ(position, engine::Vector3(3, 0, 7));
}

TEST_F(TrackSegmentTest, EnablingMakesTheRootsObjectsHangFrom) {
    TrackSegment& segment = Make({{0, 0, 0}, {0, 0, 10}});
    // Asserted rather than expected, because the lines below dereference both roots.
    ASSERT_TRUE(segment.objectRoot);
    ASSERT_TRUE(segment.collectibleTransform);
    EXPECT_EQ(segment.objectRoot->GetSceneObject().Name(), "ObjectRoot");
    EXPECT_EQ(segment.objectRoot->Parent(), &segment.GetTransform());
    EXPECT_EQ(segment.collectibleTransform->GetSceneObject().Name(), "Collectibles");
    EXPECT_EQ(segment.collectibleTransform->Parent(), segment.objectRoot.Get());
}

TEST_F(TrackSegmentTest, CleanupGivesTheCoinsBackAndDestroysTheRest) {
    auto coin = std::make_shared<engine::Template>(nlohmann::json{{"name", "Coin"}});
    // Both coins of the pool are taken below, so a free count of 2 at the end means that both came
    // back.
    Coin::coinPool = std::make_unique<Pooler>(coin, 2);
    TrackSegment& segment = Make({{0, 0, 0}, {0, 0, 10}});
    engine::Ref<engine::SceneObject> first = &Coin::coinPool->Get({0, 0, 1}, engine::Quaternion::Identity());
    engine::Ref<engine::SceneObject> second = &Coin::coinPool->Get({0, 0, 2}, engine::Quaternion::Identity());
    first->GetTransform().SetParent(segment.collectibleTransform.Get(), true);
    second->GetTransform().SetParent(segment.collectibleTransform.Get(), true);
    engine::Ref<engine::SceneObject> obstacle = &engine::SceneObject::Create("Obstacle", segment.objectRoot.Get());
    // A Ref tests false once its object is destroyed, whereas the plain reference would dangle
    // after the clean-up.
    engine::Ref<TrackSegment> self = &segment;

    segment.Cleanup();
    // Lets a frame pass so that the destruction has taken effect before the checks.
    Step();
    EXPECT_FALSE(self);
    EXPECT_FALSE(obstacle);
    // The coins must outlive the segment they hung from, which holds only if they leave it before
    // it is destroyed.
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(Coin::coinPool->FreeCount(), 2u);
}

}  // namespace
}  // namespace game
