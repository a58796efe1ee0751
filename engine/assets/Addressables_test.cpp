/*
 * Runs the addressable operations end to end against documents and catalogue entries held in
 * memory. The fixture registers the field types and adds the entries. Each test then issues
 * requests, advances frames with Step where something has to be pumped, and reads the outcome from
 * the handles. Tests that set zero completion frames can check an asset or instance right after
 * asking for it, while scene operations need a Step whatever the setting. Detached coroutines
 * report completion and cancellation through members of the fixture.
 */
#include "engine/assets/Addressables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AddressableError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Counts its wake-ups in a static, so a test can tell that no Badge anywhere has woken without
// holding one.
class Badge : public Component {
public:
    int value = 0;
    static inline int awakened = 0;

protected:
    void Awake() override { ++awakened; }
};

// Suspends until the operation completes, then appends its key, so the order of the vector is the
// order of completion. The handle is taken by value because the coroutine outlives the call that
// started it.
Task<void> RecordWhenDone(AddressableHandle handle, std::vector<std::string>* finished) {
    co_await handle.Completion();
    finished->push_back(handle.Key());
}

// The flag changes only when the await throws the cancellation; an operation that completes
// normally leaves it false.
Task<void> RecordCancellation(AddressableHandle handle, bool* canceled) {
    try {
        co_await handle.Completion();
    } catch (const OperationCanceledException&) {
        *canceled = true;
    }
}

class AddressablesTest : public testsupport::EngineTest {
protected:
    AddressablesTest() {
        TypeBuilder<Sprite>("Sprite").Field("source", &Sprite::source);
        TypeBuilder<Texture>("Texture").Field("source", &Texture::source);
        TypeBuilder<Badge>("Badge").Field("value", &Badge::value);
        // The static outlives each test, so wake-ups counted by an earlier test would otherwise
        // carry over.
        Badge::awakened = 0;
        AddAddressable("Icons/Coin", "ui/coin", {{"type", "Sprite"}, {"fields", {{"source", "coin.png"}}}}, {"icons"});
        AddAddressable("Icons/Gem", "ui/gem", {{"type", "Sprite"}, {"fields", {{"source", "gem.png"}}}}, {"icons"});
        // Shares the label of the two sprites but not their type: loading "icons" gives two
        // results as Sprite and three as Asset.
        AddAddressable("Textures/Sky", "ui/sky", {{"type", "Texture"}}, {"icons"});
        // The value 7 differs from the member's default of 0, so reading 7 back proves the
        // template's fields were applied.
        AddAddressable("Prefabs/Badge", "templates/badge",
                       nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Badge",
                "components": [{"type": "Badge", "fields": {"value": 7}}]}})"));
        AddAddressable("Scenes/Extra", "scenes/Extra",
                       nlohmann::json::parse(R"({"type": "Scene", "objects": [{"name": "Extra"}]})"));
        // Instances built without a parent go into the active scene, so one has to exist.
        SceneManager::CreateScene("Main");
    }

    // Journals the routines write to outlive them: the engine goes down in TearDown.
    std::vector<std::string> finished;
    bool canceled = false;

    // Rethrowing is how the message is got out of the stored exception. The handle must hold an
    // error, since rethrowing a null exception pointer is undefined.
    static std::string ErrorOf(const AddressableHandle& handle) {
        try {
            std::rethrow_exception(handle.Error());
        } catch (const std::exception& e) {
            return e.what();
        }
    }
};

TEST_F(AddressablesTest, OperationsCompleteInRequestOrderAfterTheConfiguredFrames) {
    Addressables::SetCompletionFrames(2);
    // Three requests of two kinds are made before the first pump. With two frames set, the first
    // Step finishes none of them and the second finishes all three, in the order asked.
    RecordWhenDone(Addressables::LoadAssetAsync<Sprite>("Icons/Gem"), &finished).Forget();
    RecordWhenDone(Addressables::InstantiateAsync("Prefabs/Badge"), &finished).Forget();
    RecordWhenDone(Addressables::LoadAssetAsync<Sprite>("Icons/Coin"), &finished).Forget();

    Step();
    EXPECT_TRUE(finished.empty());
    Step();
    EXPECT_EQ(finished, (std::vector<std::string>{"Icons/Gem", "Prefabs/Badge", "Icons/Coin"}));
}

TEST_F(AddressablesTest, WithNoFramesAssetsCompleteInsideTheRequestButScenesWaitForThePump) {
    Addressables::SetCompletionFrames(0);
    AddressableHandle sprite = Addressables::LoadAssetAsync<Sprite>("Icons/Coin");
    ASSERT_EQ(sprite.Status(), AddressableStatus::Succeeded);
    EXPECT_EQ(sprite.ResultAs<Sprite>()->source, "coin.png");

    AddressableHandle scene = Addressables::LoadSceneAsync("Scenes/Extra", LoadSceneMode::Additive);
    // Would complete at once on its own, as the first sprite did, but the scene load ahead of it
    // is still waiting for the pump.
    AddressableHandle after = Addressables::LoadAssetAsync<Sprite>("Icons/Gem");
    EXPECT_FALSE(scene.IsDone());
    EXPECT_FALSE(after.IsDone()) << "nothing overtakes an earlier request";
    Step();
    ASSERT_NE(scene.GetScene(), nullptr);
    EXPECT_EQ(scene.GetScene()->Name(), "Extra");
    EXPECT_TRUE(after.IsDone());
}

TEST_F(AddressablesTest, FailuresNameWhatWentWrong) {
    Addressables::SetCompletionFrames(0);
    // The gem is otherwise a valid sprite, so its failure below can only come from this call.
    Addressables::FailKey("Icons/Gem", "disk on fire");
    struct Case {
        AddressableHandle handle;
        std::string message;
    };
    // With zero frames each request has already failed by the time its handle is stored here.
    std::vector<Case> cases{
        {Addressables::LoadAssetAsync<Sprite>("Icons/Nope"), "No addressable asset has the key 'Icons/Nope'"},
        {Addressables::LoadAssetAsync<Sprite>("Textures/Sky"), "The asset of 'Textures/Sky' is not a Sprite"},
        {Addressables::LoadAssetAsync<Sprite>("Icons/Gem"), "disk on fire"},
        {Addressables::LoadAssetsAsync<Sprite>("nolabel"), "No addressable asset has the key or label 'nolabel'"},
        {Addressables::InstantiateAsync("Icons/Coin"), "The asset of 'Icons/Coin' is not an object template"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.handle.Status(), AddressableStatus::Failed) << c.message;
        EXPECT_EQ(ErrorOf(c.handle), c.message);
    }
    // The failed handles are still alive in the vector, so the zero does not come from their
    // destruction.
    EXPECT_EQ(Addressables::ReferenceCount(), 0) << "a failed load holds nothing";
}

TEST_F(AddressablesTest, ALabelLoadKeepsCatalogueOrderAndLeavesOtherTypesOut) {
    Addressables::SetCompletionFrames(0);
    AddressableHandle sprites = Addressables::LoadAssetsAsync<Sprite>("icons");
    // Fatal on a mismatch, because the lines below index both results.
    ASSERT_EQ(sprites.Results().size(), 2u);
    // An asset's key names its document, "ui/coin", not the address "Icons/Coin" it is catalogued
    // under.
    EXPECT_EQ(sprites.Results()[0]->Key(), "ui/coin");
    EXPECT_EQ(sprites.Results()[1]->Key(), "ui/gem");
    EXPECT_EQ(Addressables::LoadAssetsAsync<Asset>("icons").Results().size(), 3u);
}

TEST_F(AddressablesTest, EachHandleIsReleasedOnceAndASecondReleaseIsRefused) {
    Addressables::SetCompletionFrames(0);
    // Two loads of one address count separately: 2 at first, 1 after the first release, still 1
    // after the refused one, and 0 once the second handle is released.
    AddressableHandle first = Addressables::LoadAssetAsync<Sprite>("Icons/Coin");
    AddressableHandle second = Addressables::LoadAssetAsync<Sprite>("Icons/Coin");
    EXPECT_EQ(Addressables::ReferenceCount("Icons/Coin"), 2);

    LogCapture log;
    EXPECT_TRUE(Addressables::Release(first));
    EXPECT_FALSE(Addressables::Release(first));
    EXPECT_EQ(Addressables::DoubleReleaseCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "already released"), 1);
    EXPECT_EQ(Addressables::ReferenceCount("Icons/Coin"), 1) << "the other load still holds it";
    // Returns false like a double release, but is not counted as one, so the counter stays at 1.
    EXPECT_FALSE(Addressables::Release(AddressableHandle())) << "an empty handle is nothing to release";
    EXPECT_EQ(Addressables::DoubleReleaseCount(), 1);
    Addressables::Release(second);
    EXPECT_EQ(Addressables::ReferenceCount(), 0);
}

TEST_F(AddressablesTest, ReleasingAPendingOperationCancelsIt) {
    // No zero-frame setting here: the request has to be still pending when it is released.
    AddressableHandle instance = Addressables::InstantiateAsync("Prefabs/Badge");
    RecordCancellation(instance, &canceled).Forget();
    Addressables::Release(instance);
    // The reference is gone as soon as the release returns, before any pump.
    EXPECT_EQ(Addressables::ReferenceCount(), 0);
    Step();
    EXPECT_TRUE(canceled);
    EXPECT_FALSE(instance.Instance());
    EXPECT_TRUE(SceneManager::FindObjectsOfType<Badge>().empty()) << "nothing was built";
}

TEST_F(AddressablesTest, InstancesGoUnderTheirParentAndReleasingOneDestroysIt) {
    Addressables::SetCompletionFrames(0);
    SceneObject& holder = SceneObject::Create("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    // The position is in world space although the holder stands at x = 10. Taken as a local
    // position, it would put the badge at (11, 2, 3) and fail the check below.
    AddressableHandle handle = Addressables::InstantiateAsync("Prefabs/Badge", {1, 2, 3}, Quaternion::Identity(), &holder.GetTransform());
    ASSERT_TRUE(handle.Instance());
    SceneObject& badge = *handle.Instance();
    EXPECT_EQ(badge.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(badge.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(badge.GetComponent<Badge>()->value, 7);

    Addressables::Release(handle);
    Step();
    EXPECT_FALSE(handle.Instance());
    EXPECT_EQ(Addressables::ReferenceCount(), 0);
}

TEST_F(AddressablesTest, AnInstanceItsOwnerDestroysNoLongerCounts) {
    Addressables::SetCompletionFrames(0);
    AddressableHandle handle = Addressables::InstantiateAsync("Prefabs/Badge");
    EXPECT_EQ(Addressables::ReferenceCount("Prefabs/Badge"), 1);
    // The handle itself is never released; the count falls from 1 to 0 only because the object
    // died.
    Destroy(*handle.Instance());
    Step();
    EXPECT_EQ(Addressables::ReferenceCount("Prefabs/Badge"), 0);
}

TEST_F(AddressablesTest, ASceneLoadedWithoutActivationIsBuiltByActivationAndReleasedByItsUnload) {
    // The load succeeds without any scene existing. Activation then builds the scene and makes it
    // available through this same load handle, which the unload later needs to find it.
    AddressableHandle load = Addressables::LoadSceneAsync("Scenes/Extra", LoadSceneMode::Additive, false, 100);
    EXPECT_EQ(load.Priority(), 100);
    Step();
    ASSERT_EQ(load.Status(), AddressableStatus::Succeeded);
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr) << "not activated yet";

    AddressableHandle activation = Addressables::ActivateSceneAsync(load);
    Step();
    ASSERT_EQ(activation.Status(), AddressableStatus::Succeeded);
    Scene* extra = SceneManager::GetSceneByName("Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(load.GetScene(), extra);
    EXPECT_NE(SceneManager::GetSceneByName("Main"), nullptr) << "additive";

    AddressableHandle unload = Addressables::UnloadSceneAsync(load);
    // The load is released only once its scene is gone, so the unload gets several frames.
    Step(3);
    ASSERT_EQ(unload.Status(), AddressableStatus::Succeeded);
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);
    EXPECT_FALSE(load.IsValid()) << "the unload released the scene's load";
    EXPECT_EQ(Addressables::ReferenceCount(), 0);

    // The load handle is spent by now, so a second unload is reported as a failed operation.
    AddressableHandle again = Addressables::UnloadSceneAsync(load);
    Step();
    EXPECT_EQ(again.Status(), AddressableStatus::Failed);
}

TEST_F(AddressablesTest, APrototypeCarriesTheTemplatesValuesAndNeverWakes) {
    auto source = Assets::Load<Template>("templates/badge");
    SceneObject& prototype = Addressables::Prototype(source);
    EXPECT_EQ(&Addressables::Prototype(source), &prototype) << "built once";
    ASSERT_NE(prototype.GetComponent<Badge>(), nullptr);
    EXPECT_EQ(prototype.GetComponent<Badge>()->value, 7);
    // Gives Awake frames in which it could run if the prototype were active.
    Step(2);
    EXPECT_EQ(Badge::awakened, 0);
    // The search misses the Badge that GetComponent found above, since it sits under an inactive
    // object.
    EXPECT_EQ(SceneManager::FindFirstObjectOfType<Badge>(), nullptr);
    EXPECT_TRUE(prototype.GetScene().IsPersistent());
}

}  // namespace
}  // namespace engine
