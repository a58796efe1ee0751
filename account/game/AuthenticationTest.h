#pragma once
// What the sign-in and profile-sync tests share: the local services on 127.0.0.1, the games
// identity stand-in, a persistent object holding the authentication controller, and a way to
// run a task to its end.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "account/AccountServerTest.h"
#include "account/game/AuthenticationController.h"
#include "account/identity/AccountGamesManager.h"
#include "account/identity/OstrelGamesIdentityProviderImpl.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "sdk/platform/BackendPlatformSdk.h"
#include "server/FaultSwitches.h"

namespace game::testing {

// The backend platform stand-in installed (uninstall it at the end) and the persistent object
// with the games identity stand-in, its manager and a controller not yet started.
inline AuthenticationController& CreateAuthenticationController() {
    sdk::BackendPlatformSdk::Install();
    engine::SceneObject& object = engine::SceneObject::Create("Authentication");
    engine::SceneManager::DontDestroyOnLoad(object);
    auto& provider = object.AddComponent<account::OstrelGamesIdentityProviderImpl>();
    object.AddComponent<account::AccountGamesManager>(engine::Ref<engine::Component>(&provider));
    return object.AddComponent<AuthenticationController>();
}

class AuthenticationTest : public account::testing::AccountServerTest {
protected:
    AuthenticationTest() { _controller = &CreateAuthenticationController(); }
    ~AuthenticationTest() override { sdk::BackendPlatformSdk::Uninstall(); }

    AuthenticationController& Controller() { return *_controller; }

    // Init, then frames until the start-up session attempt ended.
    void InitController() {
        Controller().Init();
        EXPECT_TRUE(testsupport::StepUntil(GetEngine(), [this] { return Controller().IsReady(); }));
    }
    template <class T>
    T Await(engine::Task<T> task) {
        return Run(std::move(task)).Result();
    }
    void Await(engine::Task<void> task) { Run(std::move(task)).Result(); }

    server::FaultSwitches& Faults() { return _server.Services().Faults(); }

private:
    AuthenticationController* _controller = nullptr;
};

}  // namespace game::testing
