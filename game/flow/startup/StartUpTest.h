#pragma once
// What the start-up tests share: an engine per test with the game's types, the local services
// with the game's settings pointed at them, the stand-ins the game's start installs (backend
// platform, analytics, store), and an entry scene of the test's own whose initial scene is a
// small marker scene. Steps the test scripts are assets of a type of its own. Header only: the
// game library compiles every source of its folders.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsManager.h"
#include "analytics/game/AnalyticsStartUp.h"
#include "analytics/game/CrashReportManager.h"
#include "analytics/game/FirebaseManager.h"
#include "billing/game/BillingStartUp.h"
#include "engine/assets/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/MainThreadRunner.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/flow/startup/AInitStep.h"
#include "game/flow/startup/InitializationManager.h"
#include "game/ui/LoadingScreen.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/platform/BackendPlatformSdk.h"
#include "sdk/store/StoreSdk.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"

namespace game::testing {

// A step whose answer the test sets; counts the questions.
class ScriptedInitStep : public AInitStep {
public:
    bool IsReady() override {
        ++asked;
        return ready;
    }
    void OnGivenUp() override { givenUp = true; }

    bool ready = false;
    bool givenUp = false;
    int asked = 0;
};

class StartUpTest : public testsupport::EngineTest {
protected:
    static constexpr const char* kInitialScene = "Assets/Test/StartUpInitial.norvik";
    // Also the loaded scene's name.
    static constexpr const char* kInitialSceneKey = "test/StartUpInitial";

    StartUpTest();
    void TearDown() override;

    // A scripted step catalogued under `key`.
    std::shared_ptr<ScriptedInitStep> AddScriptedStep(const std::string& key);
    // Loads an entry scene holding the manager with these step keys; frames run from there.
    InitializationManager& LoadEntryScene(const std::vector<std::string>& stepKeys);
    // The marker object of the initial scene, null while it is not loaded.
    static engine::SceneObject* InitialSceneMarker();
    static bool OverlayVisible();
    // The entry scene's internet popup, shown or not.
    static InternetErrorPopup* Popup();

    testsupport::LocalServer server;
};

inline StartUpTest::StartUpTest() {
    game::RegisterAllGameTypes();
    engine::TypeBuilder<ScriptedInitStep>("ScriptedInitStep");
    server.PointSettingsHere();
    foundation::MainThreadRunner::Install();
    FirebaseManager::ResetInstance();
    analytics::AnalyticsManager::ResetInstance();
    PlayerData::Destroy();
    InstallAnalyticsSdk();
    InstallBillingStore();
    AddAddressable(kInitialScene, kInitialSceneKey,
                   {{"type", "Scene"}, {"objects", nlohmann::json::array({{{"name", "InitialSceneMarker"}}})}});
}

inline void StartUpTest::TearDown() {
    EngineTest::TearDown();
    PlayerData::Destroy();
    FirebaseManager::ResetInstance();
    analytics::AnalyticsManager::ResetInstance();
    CrashReportManager::Uninstall();
    sdk::AnalyticsSdk::Uninstall();
    sdk::StoreSdk::Uninstall();
    sdk::BackendPlatformSdk::Uninstall();
    foundation::MainThreadRunner::Reset();
}

inline std::shared_ptr<ScriptedInitStep> StartUpTest::AddScriptedStep(const std::string& key) {
    auto step = std::make_shared<ScriptedInitStep>();
    engine::Assets::Add(key, step);
    return step;
}

inline InitializationManager& StartUpTest::LoadEntryScene(const std::vector<std::string>& stepKeys) {
    nlohmann::json manager = {{"type", "InitializationManager"},
                              {"fields", {{"_initSteps", stepKeys}, {"_initialSceneName", kInitialScene}}}};
    nlohmann::json overlay = {{"id", "overlay"}, {"name", "Overlay"}, {"active", false}};
    nlohmann::json loadingScreen = {{"type", "LoadingScreen"}, {"fields", {{"_loadingScreen", {{"ref", "overlay"}}}}}};
    nlohmann::json loading = {{"name", "Loading"},
                              {"components", nlohmann::json::array({loadingScreen})},
                              {"children", nlohmann::json::array({overlay})}};
    nlohmann::json popup = {{"id", "popup"},
                            {"name", "InternetErrorPopup"},
                            {"active", false},
                            {"components", nlohmann::json::array({{{"type", "InternetErrorPopup"}}})}};
    manager["fields"]["_internetErrorPopup"] = {{"ref", "popup"}};
    nlohmann::json managerObject = {{"name", "InitializationManager"},
                                    {"components", nlohmann::json::array({manager})},
                                    {"children", nlohmann::json::array({popup})}};
    nlohmann::json scene = {{"type", "Scene"}, {"objects", nlohmann::json::array({managerObject, loading})}};
    engine::Assets::AddDocument("scenes/TestEntryPoint", std::move(scene));
    engine::SceneManager::LoadSceneNow("TestEntryPoint");
    InitializationManager* found = nullptr;
    for (engine::SceneObject* root : engine::SceneManager::PersistentScene().RootObjects()) {
        if (auto* component = root->GetComponent<InitializationManager>()) {
            found = component;
        }
    }
    EXPECT_NE(found, nullptr);
    return *found;
}

inline engine::SceneObject* StartUpTest::InitialSceneMarker() {
    engine::Scene* initial = engine::SceneManager::GetSceneByName(kInitialSceneKey);
    if (initial == nullptr) {
        return nullptr;
    }
    for (engine::SceneObject* root : initial->RootObjects()) {
        if (root->Name() == "InitialSceneMarker") {
            return root;
        }
    }
    return nullptr;
}

inline InternetErrorPopup* StartUpTest::Popup() {
    for (engine::SceneObject* root : engine::SceneManager::PersistentScene().RootObjects()) {
        if (root->GetComponent<InitializationManager>() != nullptr) {
            engine::Transform* child = root->GetTransform().GetChild(0);
            return child != nullptr ? child->GetSceneObject().GetComponent<InternetErrorPopup>() : nullptr;
        }
    }
    return nullptr;
}

inline bool StartUpTest::OverlayVisible() {
    LoadingScreen* overlay = LoadingScreen::Instance();
    return overlay != nullptr && overlay->IsVisible();
}

}  // namespace game::testing
