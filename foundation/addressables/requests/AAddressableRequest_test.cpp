/*
 * Runs requests directly, with no queue, and checks their status, their result and how many loads
 * are still held. A test builds a request, calls Run to start the load, then Step to let it
 * finish. The engine's reference and double-release counters show whether a load was given back
 * exactly once.
 */
#include "foundation/addressables/requests/AAddressableRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/assets/AddressableError.h"
#include "engine/assets/Addressables.h"
#include "engine/render/Sprite.h"
#include "foundation/addressables/AddressableTestFixture.h"
#include "foundation/addressables/requests/LoadAsset.h"
#include "foundation/addressables/requests/LoadAssets.h"
#include "foundation/addressables/requests/LoadedValue.h"

namespace foundation {
namespace {

using testing::Medal;
using SpriteValue = LoadedValue<std::shared_ptr<engine::Sprite>>;

// A copy would be a second owner of the same handle; moves must work because Fire moves the value
// into the stored result.
static_assert(!std::is_copy_constructible_v<SpriteValue> && std::is_move_constructible_v<SpriteValue>,
              "one owner per load");

class RequestTest : public testing::AddressableTest {
protected:
    static std::shared_ptr<LoadAsset<engine::Sprite>> LoadSprite(const std::string& key) {
        return std::make_shared<LoadAsset<engine::Sprite>>(AddressableAsset<engine::Sprite>(key), engine::CancellationToken());
    }
};

TEST_F(RequestTest, ARequestHasNoStatusUntilRunThenRecordsHowItsWorkEnded) {
    auto found = LoadSprite("Icons/Coin");
    auto missing = LoadSprite("Icons/Nope");
    EXPECT_FALSE(found->Status().has_value());
    found->Run();
    missing->Run();
    EXPECT_EQ(found->Status(), RequestStatus::Pending);
    Step();
    ASSERT_EQ(found->Status(), RequestStatus::Succeeded);
    EXPECT_EQ(found->TypedResult()->Value()->source, "coin.png");
    // The failed load throws inside Fire, which keeps the exception and sets Faulted, so Run does
    // not throw.
    ASSERT_EQ(missing->Status(), RequestStatus::Faulted);
    EXPECT_EQ(missing->Result(), nullptr);
    EXPECT_THROW(std::rethrow_exception(missing->Exception()), engine::AddressableError);
}

TEST_F(RequestTest, AbortReleasesTheLoadWhetherItRunsOrHasSucceeded) {
    auto succeeded = LoadSprite("Icons/Coin");
    succeeded->Run();
    Step();
    auto running = LoadSprite("Icons/Gem");
    running->Run();
    auto neverRan = LoadSprite("Icons/Gem");
    // One for the finished Coin, one for the Gem still loading; neverRan has no handle until
    // TypedRun sets it.
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 2);

    // Three abort paths: a stored value is disposed, a pending handle is released, and a request
    // that never ran just changes status.
    for (const auto& request : {succeeded, running, neverRan}) {
        request->Abort();
        EXPECT_EQ(request->Status(), RequestStatus::Canceled);
    }
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 0);
    EXPECT_EQ(succeeded->TypedResult()->Value()->source, "coin.png") << "the value stays readable";
    // Fire records an outcome even after an abort, so this step would expose a late Succeeded
    // replacing Canceled.
    Step();
    EXPECT_EQ(running->Status(), RequestStatus::Canceled) << "the work ended by the abort";
    EXPECT_EQ(engine::Addressables::DoubleReleaseCount(), 0);
}

TEST_F(RequestTest, ALoadedValueReleasesItsLoadOnceWhicheverWayItGoes) {
    auto request = LoadSprite("Icons/Coin");
    request->Run();
    Step();
    // Each move empties the source's handle, so a single release is left, and it belongs to moved.
    SpriteValue value = std::move(*request->TypedResult());
    SpriteValue moved = std::move(value);
    value.Dispose();
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 1) << "the moved-from value holds nothing";
    moved.Dispose();
    moved.Dispose();
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 0);
    {
        auto dropped = LoadSprite("Icons/Gem");
        dropped->Run();
        // Fire holds a reference to the request until the work ends, so without this step leaving
        // the scope would not destroy it.
        Step();
    }
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 0) << "a value nobody took is released with it";
    EXPECT_EQ(engine::Addressables::DoubleReleaseCount(), 0);
}

TEST_F(RequestTest, AComponentLoadYieldsTheTemplatesComponentOrAnEmptyEntry) {
    auto one = std::make_shared<LoadAsset<Medal>>(AddressableAsset<Medal>("Prefabs/Medal"), engine::CancellationToken());
    auto all = std::make_shared<LoadAssets<Medal>>(AddressableLabel("medals"), engine::CancellationToken());
    one->Run();
    all->Run();
    Step();
    ASSERT_EQ(one->Status(), RequestStatus::Succeeded);
    EXPECT_EQ(one->TypedResult()->Value()->value, 5);
    const std::vector<engine::Ref<Medal>>& medals = all->TypedResult()->Value();
    // The template without a Medal keeps its place as an empty entry.
    ASSERT_EQ(medals.size(), 2u);
    EXPECT_EQ(medals[0]->value, 5);
    EXPECT_FALSE(medals[1]) << "the plain template has no Medal";
    EXPECT_EQ(engine::SceneManager::FindFirstObjectOfType<Medal>(), nullptr) << "no live instance was made";
}

}  // namespace
}  // namespace foundation
