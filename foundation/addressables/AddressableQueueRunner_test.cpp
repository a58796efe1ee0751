/*
 * Checks that start-up creates a single persistent runner and that its queue advances with the
 * engine's frames. No test calls the queue's Update: Step alone has to reach it through the
 * runner.
 */
#include "foundation/addressables/AddressableQueueRunner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "foundation/addressables/AddressableExtensions.h"
#include "foundation/addressables/AddressableTestFixture.h"

namespace foundation {
namespace {

using testing::AddressableTest;

TEST_F(AddressableTest, StartUpMakesARunnerOnlyWhenNoSceneHoldsOne) {
    EXPECT_EQ(AddressableQueueRunner::Instance(), nullptr);
    AddressableQueueRunner& made = AddressableQueueRunner::EnsureInstance();
    EXPECT_TRUE(made.GetSceneObject().GetScene().IsPersistent());
    EXPECT_EQ(&AddressableQueueRunner::EnsureInstance(), &made);
    EXPECT_EQ(AddressableQueueRunner::Instance(), &made);
}

// The first step starts four of six loads. The second settles those and gives their slots to the
// remaining two, so two run and none wait. The third settles the last two, in all one pump per
// step.
TEST_F(AddressableTest, TheMainQueueRunsFourAtATimeAndIsPumpedOncePerFrame) {
    AddressableLoadQueue& main = AddressableQueueRunner::EnsureInstance().Main();
    int petitioner = 0;
    std::vector<engine::TaskHandle<LoadedValue<std::shared_ptr<engine::Sprite>>>> loads;
    for (int i = 0; i < 6; ++i) {
        loads.push_back(engine::Start(AddressableExtensions::Load(main, &petitioner, AddressableAsset<engine::Sprite>("Icons/Coin"))));
    }
    Step();
    EXPECT_EQ(main.OngoingCount(), 4u);
    EXPECT_EQ(main.PendingCount(), 2u);
    Step();
    EXPECT_TRUE(loads[3].IsDone());
    EXPECT_FALSE(loads[4].IsDone());
    EXPECT_EQ(main.OngoingCount(), 2u);
    Step();
    EXPECT_TRUE(loads[5].IsDone());
}

}  // namespace
}  // namespace foundation
