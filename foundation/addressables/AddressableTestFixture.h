#pragma once
// Shared by the addressable tests: an engine with the engine's and the foundation's types, a few catalogued
// assets (sprites under the "icons" label, an object template with a component and one
// without, an additive scene) and operations that complete at the first pump after their
// request. AddressableQueueTest adds a load queue, four at a time, and a petitioner.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>  // documents

#include "engine/assets/Addressables.h"
#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/FoundationTypes.h"
#include "foundation/addressables/AddressableLoadQueue.h"
#include "foundation/addressables/rules/FixedLoadRule.h"
#include "tests/support/EngineFixture.h"

namespace foundation::testing {

class Medal : public engine::Component {
public:
    int value = 0;
};

class AddressableTest : public testsupport::EngineTest {
protected:
    AddressableTest() {
        engine::RegisterEngineTypes();
        RegisterFoundationTypes();
        engine::TypeBuilder<Medal>("Medal").Field("value", &Medal::value);
        engine::Addressables::SetCompletionFrames(1);
        AddAddressable("Icons/Coin", "ui/coin", {{"type", "Sprite"}, {"fields", {{"source", "coin.png"}}}}, {"icons"});
        AddAddressable("Icons/Gem", "ui/gem", {{"type", "Sprite"}, {"fields", {{"source", "gem.png"}}}}, {"icons"});
        AddAddressable("Textures/Sky", "ui/sky", {{"type", "Texture"}, {"fields", {{"source", "sky.png"}}}});
        AddAddressable("Prefabs/Medal", "templates/medal",
                       nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Medal",
                "components": [{"type": "Medal", "fields": {"value": 5}}]}})"),
                       {"medals"});
        AddAddressable("Prefabs/Plain", "templates/plain",
                       nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Plain"}})"), {"medals"});
        AddAddressable("Scenes/Extra", "scenes/Extra",
                       nlohmann::json::parse(R"({"type": "Scene", "objects": [{"name": "Extra"}]})"));
        engine::SceneManager::CreateScene("Main");
    }
};

class AddressableQueueTest : public AddressableTest {
protected:
    // One frame of the game: the addressable system's pump, then the queue's.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step();
            queue.Update();
        }
    }

    AddressableLoadQueue queue{std::make_shared<FixedLoadRule>(4)};
    int petitioner = 0;
};

}  // namespace foundation::testing
