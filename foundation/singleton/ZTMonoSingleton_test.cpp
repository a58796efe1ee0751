/*
 * Tests the singleton base through a small subclass and scenes given as JSON documents. One scene
 * places a component that reads Instance() ahead of the singleton, which forces the search to
 * record an object that has not woken yet. The other nests the singleton under a parent, so it is
 * not made persistent. Together they follow the recorded instance through an early read, a
 * duplicate and the loss of its scene.
 */
#include "foundation/singleton/ZTMonoSingleton.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

// Counts its start-ups after the duplicate check, the order subclasses must keep: base Awake
// first, then IsDuplicate, then their own work.
class LoadingScreen : public ZTMonoSingleton<LoadingScreen> {
public:
    int startUps = 0;

protected:
    void Awake() override {
        ZTMonoSingleton::Awake();
        if (IsDuplicate()) {
            return;
        }
        ++startUps;
    }
};

// Reads the singleton from its own creation hook, before the singleton's hook ran.
class EarlyReader : public engine::Component {
public:
    LoadingScreen* seen = nullptr;

protected:
    void Awake() override { seen = LoadingScreen::Instance(); }
};

class SingletonTest : public testsupport::EngineTest {
protected:
    SingletonTest() {
        engine::TypeBuilder<LoadingScreen>("LoadingScreen");
        engine::TypeBuilder<EarlyReader>("EarlyReader");
        // Reader stands before Screen so that its Awake runs first and calls Instance() while the
        // singleton is still asleep.
        engine::Assets::AddDocument("scenes/WithScreen", nlohmann::json::parse(R"({"objects": [
            {"name": "Reader", "components": [{"type": "EarlyReader"}]},
            {"name": "Screen", "components": [{"type": "LoadingScreen"}]}]})"));
        engine::Assets::AddDocument("scenes/Nested", nlohmann::json::parse(R"({"objects": [
            {"name": "Canvas", "children": [{"name": "Screen", "components": [{"type": "LoadingScreen"}]}]}]})"));
    }
};

TEST_F(SingletonTest, AnEarlyReadKeepsThatObjectAndALaterDuplicateDestroysItself) {
    engine::Scene& scene = engine::SceneManager::LoadSceneNow("WithScreen");
    // Waking moved the root-level Screen to the persistent scene, and Reader is still the first
    // root here.
    auto* reader = scene.RootObjects()[0]->GetComponent<EarlyReader>();
    LoadingScreen* first = LoadingScreen::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reader->seen, first) << "the read recorded the not-yet-woken object";
    // Awake found itself already recorded by the early read. It must not take that for a
    // duplicate, so the start-up still ran once.
    EXPECT_EQ(first->startUps, 1);
    EXPECT_TRUE(first->GetSceneObject().GetScene().IsPersistent()) << "a root singleton survives loads";

    // The second scene brings another LoadingScreen, which finds the first one recorded when it
    // wakes and destroys its own object.
    engine::SceneManager::LoadScene("WithScreen", engine::LoadSceneMode::Additive);
    Step();
    auto screens = engine::SceneManager::FindObjectsOfType<LoadingScreen>();
    ASSERT_EQ(screens.size(), 1u) << "the duplicate is gone by the end of its frame";
    EXPECT_EQ(screens[0], first);
    EXPECT_EQ(first->startUps, 1);
    EXPECT_EQ(first->Tag(), "[LoadingScreen] ");
}

TEST_F(SingletonTest, ANestedSingletonGoesWithItsSceneAndInstanceSearchesAgain) {
    // This miss must not be remembered, or the read after the load would still give null.
    EXPECT_EQ(LoadingScreen::Instance(), nullptr);
    engine::SceneManager::LoadSceneNow("Nested");
    LoadingScreen* nested = LoadingScreen::Instance();
    ASSERT_NE(nested, nullptr);
    EXPECT_FALSE(nested->GetSceneObject().GetScene().IsPersistent());

    // This load replaces the Nested scene, and the singleton under Canvas goes with it. The record
    // must then stop pointing at it, so that the new Screen can wake as the instance.
    engine::SceneManager::LoadScene("WithScreen");
    Step();
    LoadingScreen* next = LoadingScreen::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetSceneObject().Name(), "Canvas");
    EXPECT_EQ(next->startUps, 1) << "the new scene's singleton woke as the instance";
}

}  // namespace
}  // namespace foundation
