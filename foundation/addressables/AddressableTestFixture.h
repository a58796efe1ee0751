#pragma once
// Shared by the addressable tests: an engine with the engine's and the foundation's types, a few catalogued
// assets (sprites under the "icons" label, an object template with a component and one
// without, an additive scene) and operations that complete at the first pump after their
// request.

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
        Add("Icons/Coin", "ui/coin", {{"type", "Sprite"}, {"fields", {{"source", "coin.png"}}}}, {"icons"});
        Add("Icons/Gem", "ui/gem", {{"type", "Sprite"}, {"fields", {{"source", "gem.png"}}}}, {"icons"});
        Add("Textures/Sky", "ui/sky", {{"type", "Texture"}, {"fields", {{"source", "sky.png"}}}});
        Add("Prefabs/Medal", "templates/medal", nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Medal",
                "components": [{"type": "Medal", "fields": {"value": 5}}]}})"), {"medals"});
        Add("Prefabs/Plain", "templates/plain",
            nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Plain"}})"), {"medals"});
        Add("Scenes/Extra", "scenes/Extra", nlohmann::json::parse(R"({"type": "Scene", "objects": [{"name": "Extra"}]})"));
        engine::SceneManager::CreateScene("Main");
    }

    static void Add(const std::string& address, const std::string& key, nlohmann::json document,
                    std::vector<std::string> labels = {}) {
        engine::Assets::AddDocument(key, std::move(document));
        engine::Addressables::AddEntry({address, key, std::move(labels)});
    }
};

}  // namespace foundation::testing
