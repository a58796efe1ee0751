/*
 * Checks the loaders by what ends up on their targets, how many references the addressable system
 * still holds and what gets logged. The tests put a loader on an object, with a binding in all but
 * one case, start loads by run-time key, then step frames or the queue until the loads settle.
 * Reference counts matter because a target showing the right value does not prove that the
 * previous one was released.
 */
#include "foundation/addressables/loaders/AAddressableLoader.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "foundation/addressables/AddressableTestFixture.h"
#include "foundation/addressables/loaders/AddressableAudioLoader.h"
#include "foundation/addressables/loaders/AddressableImageLoader.h"
#include "foundation/addressables/loaders/AddressableInstanceLoader.h"
#include "foundation/addressables/loaders/AddressableTextureLoader.h"
#include "foundation/addressables/rules/FixedLoadRule.h"

namespace foundation {
namespace {

// The game defines no binding; a user of the loaders supplies one like this.
class TestBinding final : public AddressableQueueBinding {
public:
    AddressableLoadQueue* Queue() const override { return queue; }
    // Not owned. The loader asks for it at every load and again when destroyed, so a test may swap
    // it between loads, but it must outlive the loader or be replaced first.
    AddressableLoadQueue* queue = nullptr;
};

class LoaderTest : public testing::AddressableQueueTest {
protected:
    LoaderTest() {
        // The icon, texture and template keys come from the base fixture; only the sound is added
        // here. The audio test looks for its source, jump.ogg.
        AddAddressable("Sounds/Jump", "audio/jump", {{"type", "AudioClip"}, {"fields", {{"source", "jump.ogg"}}}});
    }

    // An object with a UI image, a binding to `queue` (unless told otherwise) and an image loader.
    AddressableImageLoader& ImageLoader(bool bound = true) {
        engine::SceneObject& object = engine::SceneObject::Create("Icon");
        image = &object.AddComponent<engine::Image>();
        if (bound) {
            // Added before the loader, because the loader looks its binding up once, in Awake.
            object.AddComponent<TestBinding>().queue = &queue;
        }
        AddressableImageLoader& loader = object.AddComponent<AddressableImageLoader>();
        loader.SetImage(image);
        loader.FailedActions().Add([this] { ++failures; });
        return loader;
    }
    static int Held(const std::string& key) { return engine::Addressables::ReferenceCount(key); }

    // Belongs to the latest ImageLoader call; a second call in the same test overwrites it.
    engine::Image* image = nullptr;
    // Counts Failed events of every loader made by ImageLoader, through the list that takes no
    // value.
    int failures = 0;
};

// The missing binding throws inside LoadRoutine before its first wait, so the task is done without
// stepping a frame. The routine catches the exception and hands it to Fail, which is why the task
// is not faulted and the error shows up only in the log, the event and the cleared image.
TEST_F(LoaderTest, WithoutABindingALoadFailsQuietlyForItsCaller) {
    AddressableImageLoader& loader = ImageLoader(false);
    engine::LogCapture log;
    auto load = engine::Start(loader.Load(AddressableAsset<engine::Sprite>("Icons/Coin")));
    ASSERT_TRUE(load.IsDone());
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No AddressableQueueBinding on 'Icon'"), 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(image->Sprite(), nullptr);
}

TEST_F(LoaderTest, EachLoadReleasesTheValueShownAndAFailureClearsTheTarget) {
    AddressableImageLoader& loader = ImageLoader();
    loader.Load(AddressableAsset<engine::Sprite>("Icons/Coin")).Forget();
    Frame(2);
    ASSERT_NE(image->Sprite(), nullptr);
    EXPECT_EQ(image->Sprite()->source, "coin.png");

    loader.Load(AddressableAsset<engine::Sprite>("Icons/Gem")).Forget();
    // Checked before any frame runs: LoadRoutine disposes the current value ahead of queueing the
    // new request, so Coin drops to 0 while Gem is still on its way.
    EXPECT_EQ(Held("Icons/Coin"), 0) << "released when the next load starts";
    Frame(2);
    EXPECT_EQ(image->Sprite()->source, "gem.png");

    engine::LogCapture log;
    loader.Load(AddressableAsset<engine::Sprite>("Icons/Nope")).Forget();
    EXPECT_EQ(Held("Icons/Gem"), 0);
    Frame(2);
    // Fail sets an empty value on the target, so the sprite of the already released Gem does not
    // stay on the image.
    EXPECT_EQ(image->Sprite(), nullptr);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No addressable asset has the key 'Icons/Nope'"), 1);
}

// Both arrival orders must end the same. In the first pass Coin is load 1 and Gem load 2: Coin is
// applied, then disposed when Gem replaces it. In the second, Coin is 3 and Gem 4: once Gem is
// applied, Coin's 3 is below the last applied 4, so it is released without being shown.
TEST_F(LoaderTest, OverlappingLoadsShowTheNewestAndReleaseTheRest) {
    AddressableImageLoader& loader = ImageLoader();
    AddressableLoadQueue oneAtATime(std::make_shared<FixedLoadRule>(1));
    // The fixture's queue comes last so that the binding does not end up pointing at the local
    // queue, which dies with this test body while the loader's OnDestroy still asks for a queue.
    for (AddressableLoadQueue* q : {&oneAtATime, &queue}) {
        // One at a time the older arrives first; side by side the newer is settled first.
        engine::SceneObject& object = loader.GetSceneObject();
        object.GetComponent<TestBinding>()->queue = q;
        loader.Load(AddressableAsset<engine::Sprite>("Icons/Coin")).Forget();
        loader.Load(AddressableAsset<engine::Sprite>("Icons/Gem")).Forget();
        for (int i = 0; i < 4; ++i) {
            Step();
            q->Update();
        }
        ASSERT_NE(image->Sprite(), nullptr);
        EXPECT_EQ(image->Sprite()->source, "gem.png");
        EXPECT_EQ(Held("Icons/Coin"), 0);
        // One and not two in the second pass, because starting its first load released the Gem
        // left from the first pass.
        EXPECT_EQ(Held("Icons/Gem"), 1);
    }
}

TEST_F(LoaderTest, DestroyingALoaderReleasesItsValueAndDropsItsRequests) {
    AddressableImageLoader& shown = ImageLoader();
    shown.Load(AddressableAsset<engine::Sprite>("Icons/Coin")).Forget();
    Frame(2);
    AddressableImageLoader& waiting = ImageLoader();
    waiting.Load(AddressableAsset<engine::Sprite>("Icons/Gem")).Forget();
    // Hands the request to the queue's processing without giving it the frames to be shown, so the
    // second loader is destroyed with its load unfinished.
    queue.Update();

    engine::LogCapture log;
    engine::Destroy(shown.GetSceneObject());
    engine::Destroy(waiting.GetSceneObject());
    Frame(3);
    EXPECT_EQ(engine::Addressables::ReferenceCount(), 0);
    // A load cut short by destruction is not reported: LoadRoutine skips Fail once the loader is
    // gone.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(queue.OngoingCount() + queue.PendingCount(), 0u);
}

TEST_F(LoaderTest, TheMediaLoadersSetEveryTargetTheyHave) {
    engine::SceneObject& object = engine::SceneObject::Create("Media");
    // Both loaders share this one binding; their requests stay apart because each loader files
    // them under its own address.
    object.AddComponent<TestBinding>().queue = &queue;
    auto& raw = object.AddComponent<engine::RawImage>();
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& source = object.AddComponent<engine::AudioSource>();
    auto& texture = object.AddComponent<AddressableTextureLoader>();
    texture.SetImage(&raw);
    texture.SetRenderer(&renderer);
    auto& audio = object.AddComponent<AddressableAudioLoader>();
    audio.SetSource(&source);
    texture.Load(AddressableAsset<engine::Texture>("Textures/Sky")).Forget();
    audio.Load(AddressableAsset<engine::AudioClip>("Sounds/Jump")).Forget();
    Frame(2);
    ASSERT_NE(raw.Texture(), nullptr);
    EXPECT_EQ(raw.Texture()->source, "sky.png");
    // The material is given the texture's asset name, sky, whereas the raw image holds the texture
    // itself, whose source is sky.png.
    EXPECT_EQ(renderer.GetMaterial().MainTexture(), "sky");
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_EQ(source.Clip()->source, "jump.ogg");
}

TEST_F(LoaderTest, TheInstanceLoaderKeepsOneInstanceUnderItself) {
    engine::SceneObject& object = engine::SceneObject::Create("Spawner");
    // The parent is moved off the origin to tell the two spaces apart: a world position would read
    // 6 on x, while the expected 1 is relative to the parent.
    object.GetTransform().SetPosition({5, 0, 0});
    object.AddComponent<TestBinding>().queue = &queue;
    auto& loader = object.AddComponent<AddressableInstanceLoader>();
    loader.SetLocalPosition({1, 0, 0});
    loader.Load(AddressableAsset<engine::Template>("Prefabs/Medal")).Forget();
    Frame(2);
    ASSERT_EQ(object.ChildObjects().size(), 1u);
    EXPECT_EQ(object.ChildObjects()[0]->GetTransform().Position(), engine::Vector3(1, 0, 0));

    loader.Load(AddressableAsset<engine::Template>("Prefabs/Plain")).Forget();
    Frame(2);
    // Still one child, since starting the second load disposed the holder that destroys the first
    // instance.
    ASSERT_EQ(object.ChildObjects().size(), 1u);
    EXPECT_EQ(object.ChildObjects()[0]->Name(), "Plain");
}

}  // namespace
}  // namespace foundation
