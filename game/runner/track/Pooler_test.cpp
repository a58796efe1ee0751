/*
 * Checks the pool's promises against a real scene: spare instances go out before new ones are
 * built, freed ones come back detached and inactive, and a replaced pool destroys only what it
 * still holds. Object counts and instance addresses show whether an object was reused or built.
 */
#include "game/runner/track/Pooler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/assets/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class PoolerTest : public testsupport::EngineTest {
protected:
    // Instances need a scene to live in, and the tests count the objects of the active one.
    PoolerTest() { engine::SceneManager::CreateScene("Main"); }

    // The template has a height of 5 of its own, so a position of zero after Get shows that the
    // pool sets the placement.
    std::shared_ptr<engine::Template> coin =
        std::make_shared<engine::Template>(nlohmann::json{{"name", "Coin"}, {"position", {0, 5, 0}}});
};

TEST_F(PoolerTest, HandsOutPrebuiltInstancesBeforeBuildingNewOnes) {
    Pooler pool(coin, 2);
    ASSERT_EQ(pool.FreeCount(), 2u);
    // Counted after the pool has built its two instances, so any rise from here on comes from Get.
    std::size_t before = engine::SceneManager::ActiveScene().ObjectCount();

    engine::SceneObject& first = pool.Get({1, 2, 3}, engine::Quaternion::Identity());
    engine::SceneObject& second = pool.Get();
    EXPECT_EQ(engine::SceneManager::ActiveScene().ObjectCount(), before) << "no object built while the pool has some";
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.GetTransform().Position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(second.GetTransform().Position(), engine::Vector3::Zero());

    engine::SceneObject& third = pool.Get();
    EXPECT_TRUE(third.ActiveSelf()) << "an empty pool still answers, with a new instance";
    EXPECT_EQ(engine::SceneManager::ActiveScene().ObjectCount(), before + 1);
}

TEST_F(PoolerTest, FreeDetachesKeepingTheWorldPlacementAndDeactivates) {
    Pooler pool(coin, 1);
    engine::SceneObject& parent = engine::SceneObject::Create("Segment");
    parent.GetTransform().SetPosition({0, 0, 40});
    engine::SceneObject& instance = pool.Get({0, 0, 1}, engine::Quaternion::Identity());
    // With false the local position (0, 0, 1) is kept under a parent at z 40, which puts the
    // instance at z 41 in the world. Free has to preserve that 41 when it detaches.
    instance.GetTransform().SetParent(&parent.GetTransform(), false);

    pool.Free(instance);
    EXPECT_EQ(instance.GetTransform().Parent(), nullptr);
    EXPECT_EQ(instance.GetTransform().Position(), engine::Vector3(0, 0, 41));
    EXPECT_FALSE(instance.ActiveSelf());
    // The same address proves that the freed instance was reused.
    EXPECT_EQ(&pool.Get(), &instance);
}

TEST_F(PoolerTest, AReplacedPoolTakesItsSpareInstancesWithIt) {
    auto pool = std::make_unique<Pooler>(coin, 3);
    engine::Ref<engine::SceneObject> handedOut = &pool->Get();
    engine::Ref<engine::SceneObject> spare = &pool->Get();
    // Of the three instances one is now in use and two are in the pool, this one among them.
    pool->Free(*spare);

    // The new pool is built before the assignment destroys the old one, so for a moment both
    // exist.
    pool = std::make_unique<Pooler>(coin, 3);
    // Destruction requested by the old pool is carried out by the time this step ends.
    Step();
    EXPECT_FALSE(spare) << "the old pool's free instances are destroyed";
    EXPECT_TRUE(handedOut) << "an instance in use stays with whoever holds it";
}

TEST_F(PoolerTest, RefusesToPoolNothing) {
    EXPECT_THROW(Pooler(nullptr, 4), std::invalid_argument);
}

}  // namespace
}  // namespace game
