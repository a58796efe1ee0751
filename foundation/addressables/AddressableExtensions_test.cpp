/*
 * Runs the addressable operations against a real queue, from the key holders that name the content
 * to the tasks that deliver it. The queue tests share one rhythm: start an operation, call
 * queue.Update() to let the request begin, then advance frames until the task is done. Reference
 * counts and the scene's root objects show whether anything was left behind.
 */
#include "foundation/addressables/AddressableExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/Addressables.h"
#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "foundation/addressables/AddressableTestFixture.h"

namespace foundation {
namespace {

using testing::Medal;

using testing::AddressableQueueTest;

// With both keys set, the reference "Icons/Coin" wins over the override "Icons/Gem". A holder
// built from a plain string has a key but no reference, so IsRuntimeKeyValid is false for it; it
// can still be loaded, since the operations only require a key that is not empty.
TEST_F(AddressableQueueTest, KeyHoldersPreferTheirReferenceAndOnlyAReferenceIsValid) {
    AddressableAsset<engine::Sprite> both(ComponentOrAssetReference<engine::Sprite>("Icons/Coin"));
    both._runtimeOverrideKey = "Icons/Gem";
    EXPECT_EQ(both.RuntimeKey(), "Icons/Coin");
    EXPECT_TRUE(both.IsRuntimeKeyValid());
    EXPECT_FALSE(AddressableAsset<engine::Sprite>("Icons/Coin").IsRuntimeKeyValid());
    EXPECT_EQ(both.UnsafeTransmute<engine::Template>().RuntimeKey(), "Icons/Coin");
    EXPECT_TRUE(AddressableScene::FromReference("Scenes/Extra").IsRuntimeKeyValid());
    EXPECT_FALSE(AddressableScene("Scenes/Extra").IsRuntimeKeyValid());

    ComponentOrAssetReference<Medal> medal("Prefabs/Medal");
    // A reference to a component type is checked against the template's contents: the medal
    // template is accepted and the plain one is not.
    EXPECT_TRUE(medal.ValidateAsset(engine::Assets::Load<engine::Template>("templates/medal")));
    EXPECT_FALSE(medal.ValidateAsset(engine::Assets::Load<engine::Template>("templates/plain")));
    EXPECT_TRUE(ComponentOrAssetReference<engine::Sprite>().ValidateAsset("ui/coin"));
    EXPECT_FALSE(ComponentOrAssetReference<engine::Sprite>().ValidateAsset("ui/sky"));
}

TEST_F(AddressableQueueTest, KeyHoldersReadFromDocuments) {
    engine::LoadContext context("test");
    AddressableAsset<engine::Sprite> icon;
    // A bare string in a document fills the reference, while an object with _runtimeOverrideKey,
    // as read below for the label, sets only the override.
    engine::FieldCodec<AddressableAsset<engine::Sprite>>::Read("Icons/Coin", icon, context);
    EXPECT_TRUE(icon._reference.has_value());
    EXPECT_EQ(icon.RuntimeKey(), "Icons/Coin");
    AddressableLabel label;
    engine::FieldCodec<AddressableLabel>::Read({{"_runtimeOverrideKey", "icons"}}, label, context);
    EXPECT_FALSE(label._reference.has_value());
    EXPECT_EQ(label.RuntimeKey(), "icons");
}

TEST_F(AddressableQueueTest, ALabelLoadReadsTheLabelWhenItIsQueued) {
    AddressableLabel label("icons");
    auto load = engine::Start(AddressableExtensions::Load<engine::Sprite>(queue, &petitioner, label));
    // Changed after the request was built but before the queue has run it. The load must still
    // deliver the two "icons" sprites, the second being gem.png.
    label._runtimeOverrideKey = "medals";
    queue.Update();
    Frame();
    ASSERT_TRUE(load.IsDone());
    ASSERT_EQ(load.Result().Value().size(), 2u);
    EXPECT_EQ(load.Result().Value()[1]->source, "gem.png");
}

// The exception comes from the call itself, before Enqueue, so there is no task to start and the
// pending count stays 0.
TEST_F(AddressableQueueTest, AnEmptyHolderFailsAtOnceAndQueuesNothing) {
    EXPECT_THROW((void)AddressableExtensions::Load(queue, &petitioner, AddressableAsset<engine::Sprite>()), std::invalid_argument);
    EXPECT_THROW((void)AddressableExtensions::Load<engine::Sprite>(queue, &petitioner, AddressableLabel()), std::invalid_argument);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

// Both calls ask for a Medal and go through the same instantiation, after which the component is
// looked up on the new object. The first succeeds under the holder; the second has an instance but
// no Medal, so that instance is destroyed and the task fails.
TEST_F(AddressableQueueTest, InstantiateYieldsTheRequestedComponentOrLeavesNothingBehind) {
    engine::SceneObject& holder = engine::SceneObject::Create("Holder");
    auto medal = engine::Start(AddressableExtensions::Instantiate(queue, &petitioner, AddressableAsset<Medal>("Prefabs/Medal"),
                                                                  {0, 1, 0}, engine::Quaternion::Identity(), &holder.GetTransform()));
    auto plain = engine::Start(AddressableExtensions::Instantiate(queue, &petitioner, AddressableAsset<Medal>("Prefabs/Plain")));
    queue.Update();
    Frame();
    ASSERT_TRUE(medal.IsDone());
    EXPECT_EQ(medal.Result()->value, 5);
    EXPECT_EQ(medal.Result()->GetTransform().Parent(), &holder.GetTransform());
    ASSERT_TRUE(plain.IsFaulted());
    try {
        // An error of another type would pass the catch below and fail the test, so the type is
        // checked along with the text.
        std::rethrow_exception(plain.Error());
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Attempted to instantiate 'Plain' at 'Prefabs/Plain', but it does not have the requested 'Medal'.");
    }
    // The failed lookup asked for the instance to be destroyed; this step lets that take effect
    // before the counts are read.
    Step();
    EXPECT_EQ(engine::Addressables::ReferenceCount("Prefabs/Plain"), 0);
    // The medal is a child of the holder and so not a root object, whereas a leftover Plain,
    // created without a parent, would make the count 2.
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Main")->RootObjects().size(), 1u) << "only the holder is left";
}

// Loading with activation off finishes without a usable scene, so Scene() is null until a separate
// activation request has run. Each of the three stages is its own request and needs its own queue
// update.
TEST_F(AddressableQueueTest, ASceneLoadWaitsForActivationAndUnloadsThroughTheQueue) {
    auto load = engine::Start(AddressableExtensions::LoadScene(queue, &petitioner, AddressableScene("Scenes/Extra"),
                                                               engine::LoadSceneMode::Additive, false));
    queue.Update();
    Frame();
    ASSERT_TRUE(load.IsDone());
    LoadedScene scene = load.Result();
    EXPECT_EQ(scene.Scene(), nullptr);

    auto activation = engine::Start(AddressableExtensions::ActivateScene(queue, &petitioner, scene));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Extra"), nullptr) << "building the request activates nothing";
    queue.Update();
    Frame();
    ASSERT_TRUE(activation.IsDone());
    EXPECT_EQ(activation.Result(), engine::SceneManager::GetSceneByName("Extra"));
    // The handle obtained before activation now reports the scene, so there is no need to fetch a
    // new one.
    EXPECT_EQ(scene.Scene(), activation.Result());

    auto unload = engine::Start(AddressableExtensions::UnloadScene(queue, &petitioner, scene, engine::UnloadSceneOptions::None));
    queue.Update();
    Frame(3);
    EXPECT_TRUE(unload.IsDone());
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Extra"), nullptr);
    // Called without a key after the unload, to show that no reference to the scene's content is
    // still held.
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 0);
}

}  // namespace
}  // namespace foundation
