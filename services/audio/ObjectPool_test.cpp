/*
 * Checks the pool first with plain integers, then with real audio sources in a scene, and finally
 * the follower that copies a parent's position. The integer tests need no engine, so they use
 * plain TEST. The scene tests derive from AudioTest and call Step to let the engine advance before
 * they look at the results.
 */
#include "services/audio/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/audio/AudioPoolController.h"
#include "services/audio/AudioTestFixture.h"
#include "services/audio/SoftParenting.h"

namespace audio {
namespace {

using testing::AudioTest;

TEST(ObjectPoolTest, KeepsAtMostItsMaximumAndCountsEveryElementMade) {
    int made = 0;
    int destroyed = 0;
    // The factory returns 1, 2, 3 and so on, so elements differ and the double-release check does
    // not mistake one for another. Two are warmed up and at most three are kept.
    ObjectPool<int> pool([&made] { return ++made; }, nullptr, nullptr, [&destroyed](int&) { ++destroyed; }, true, 2, 2, 3);
    EXPECT_EQ(pool.CountInactive(), 2);
    std::vector<int> out;
    // The first two gets use the warm elements, 2 and then 1; the other three make 3, 4 and 5.
    for (int i = 0; i < 5; ++i) {
        out.push_back(pool.Get());
    }
    EXPECT_EQ(pool.CountAll(), 5);
    for (int element : out) {
        pool.Release(element);
    }
    EXPECT_EQ(pool.CountInactive(), 3);
    EXPECT_EQ(destroyed, 2) << "the surplus beyond the maximum is destroyed";
    EXPECT_THROW(ObjectPool<int>([] { return 0; }, nullptr, nullptr, nullptr, true, 0, 0, 0), std::invalid_argument);
    // The maximum is valid here, so only the null create function can cause the exception.
    EXPECT_THROW(ObjectPool<int>(nullptr, nullptr, nullptr, nullptr, true, 0, 0, 1), std::invalid_argument);
}

TEST(ObjectPoolTest, ADoubleReleaseIsRefusedWithOneWarning) {
    ObjectPool<int> pool([] { return 7; }, nullptr, nullptr, nullptr, true, 0, 0, 5);
    int warnings = 0;
    // Counting only the exact message keeps other log entries from affecting the result.
    const int id = engine::Log::AddHandler([&warnings](const engine::LogEntry& entry) {
        warnings += entry.message == "Trying to release an object that has already been released to the pool." ? 1 : 0;
    });
    const int element = pool.Get();
    pool.Release(element);
    pool.Release(element);
    // The handler captures a local by reference, so it must be removed before the test returns.
    engine::Log::RemoveHandler(id);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(AudioTest, TheSourcePoolWarmsUpItsSourcesAndDestroysTheSurplus) {
    AudioPoolController controller(40, 60, true);
    engine::Transform* parent = controller.PoolParent().Get();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetSceneObject().Name(), "[AudioSystem] AudioSourcePool");
    ASSERT_EQ(parent->ChildCount(), 40u);
    EXPECT_FALSE(parent->GetChild(0)->GetSceneObject().ActiveSelf());
    EXPECT_EQ(parent->GetChild(0)->GetSceneObject().Name(), "AudioSource");

    std::vector<AudioPoolController::Source> taken;
    // One more than the maximum of 60: 40 gets use warm sources, 21 make new ones, and the last
    // release finds the pool full.
    for (int i = 0; i < 61; ++i) {
        taken.push_back(controller.Pool().Get());
    }
    EXPECT_EQ(controller.Pool().CountAll(), 61) << "the 41st get and on make new sources";
    EXPECT_TRUE(taken.back()->GetSceneObject().ActiveSelf());
    // The front source is released first and so is among the 60 kept, which makes it valid to
    // inspect afterwards; the last one is destroyed.
    taken.front()->SetClip(AudioTest::Clip(1.0f));
    for (const auto& source : taken) {
        controller.Pool().Release(source);
    }
    EXPECT_FALSE(taken.front()->Clip()) << "a returned source carries no clip";
    // The children are counted after a step, which gives the destroyed source time to leave its
    // parent.
    Step();
    EXPECT_EQ(controller.Pool().CountInactive(), 60);
    EXPECT_EQ(parent->ChildCount(), 60u) << "the 61st released source was destroyed";
}

TEST_F(AudioTest, AFollowerTakesItsParentsPositionAndANewParentReplacesTheOld) {
    auto& parenting = engine::SceneObject::Create("Follow").AddComponent<SoftParenting>();
    engine::SceneObject& child = engine::SceneObject::Create("Child");
    engine::SceneObject& first = engine::SceneObject::Create("First");
    engine::SceneObject& second = engine::SceneObject::Create("Second");
    first.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    second.GetTransform().SetPosition({-4.0f, 0.0f, 9.0f});
    parenting.Register(child.GetTransform(), first.GetTransform());
    Step();
    EXPECT_EQ(child.GetTransform().Position(), first.GetTransform().Position());
    EXPECT_EQ(child.GetTransform().Parent(), nullptr) << "not made a child";
    // Registering the same child again must replace its pair, or the first parent would still
    // compete for its position.
    parenting.Register(child.GetTransform(), second.GetTransform());
    Step();
    EXPECT_EQ(child.GetTransform().Position(), second.GetTransform().Position());
    engine::Destroy(second);
    // Two steps leave room for the object to go and for the pair to be dropped after it.
    Step(2);
    EXPECT_EQ(parenting.Count(), 0u) << "a pair whose parent is gone is dropped";
}

}  // namespace
}  // namespace audio
