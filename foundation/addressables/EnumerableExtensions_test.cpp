/*
 * Checks that an optional load ends with either a value or one logged warning, and does not pass a
 * failure on to its awaiter. Each case counts warnings or references around a load that succeeds,
 * misses its key, has no key or is cancelled.
 */
#include "foundation/addressables/EnumerableExtensions.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/addressables/AddressableTestFixture.h"

namespace foundation {
namespace {

const char* kWarning = "Failed to load addressable, but it was not required: ";

class TryLoadTest : public testing::AddressableQueueTest {
protected:
    engine::TaskHandle<std::optional<LoadedValue<std::shared_ptr<engine::Sprite>>>> TryLoad(
        AddressableAsset<engine::Sprite> asset, engine::CancellationToken token = {}) {
        return engine::Start(EnumerableExtensions::TryLoad(queue, &petitioner, asset, std::move(token)));
    }
};

TEST_F(TryLoadTest, AFoundAssetIsTheCallersToRelease) {
    auto load = TryLoad(AddressableAsset<engine::Sprite>("Icons/Coin"));
    // This pump starts the load; the frame after it first completes the load and then lets the
    // queue settle it.
    queue.Update();
    Frame();
    ASSERT_TRUE(load.IsDone());
    ASSERT_TRUE(load.Result().has_value());
    EXPECT_EQ(load.Result()->Value()->source, "coin.png");
    EXPECT_EQ(engine::Addressables::ReferenceCount("Icons/Coin"), 1);
}

TEST_F(TryLoadTest, AMissingKeyLogsOneWarningAndYieldsNothing) {
    // Must exist before the load begins, so that it sees the warning whenever it is logged.
    engine::LogCapture log;
    auto load = TryLoad(AddressableAsset<engine::Sprite>("Icons/Nope"));
    queue.Update();
    Frame();
    ASSERT_TRUE(load.IsDone());
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_FALSE(load.Result().has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kWarning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No addressable asset has the key 'Icons/Nope'"), 1);
    // The two counts above match the same message, its prefix and its error text, so the total
    // must still be one.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// No pump runs here, so the warning and the empty result have to come from the call itself.
TEST_F(TryLoadTest, AnEmptyHolderWarnsAtOnceAndQueuesNothing) {
    engine::LogCapture log;
    auto load = TryLoad(AddressableAsset<engine::Sprite>());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kWarning), 1);
    ASSERT_TRUE(load.IsDone());
    EXPECT_FALSE(load.Result().has_value());
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(TryLoadTest, ACallerGoneWhileTheLoadWaitsOrRunsGetsNothingAndLeaksNothing) {
    for (bool started : {false, true}) {
        engine::LogCapture log;
        engine::CancellationTokenSource destroyed;
        auto load = TryLoad(AddressableAsset<engine::Sprite>("Icons/Gem"), destroyed.Token());
        if (started) {
            queue.Update();
        }
        destroyed.Cancel();
        // A load still waiting needs more than one frame: the queue starts it despite the
        // cancelled token and settles it as cancelled only at the following pump. One that already
        // runs is settled in the first frame.
        Frame(3);
        ASSERT_TRUE(load.IsDone()) << started;
        EXPECT_FALSE(load.Result().has_value()) << started;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "OperationCanceledException"), 1) << started;
        EXPECT_EQ(engine::Addressables::ReferenceCount(), 0) << started;
    }
}

}  // namespace
}  // namespace foundation
