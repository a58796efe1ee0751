/*
 * Builds the scene object that carries sign-in and connects session changes to analytics. The
 * identity provider, its manager and the controller sit on one object kept across scene loads.
 * Listeners are attached first and Init runs last, since a session raised during Init would
 * otherwise pass them by. If a controller is already running, it is returned and nothing is built.
 */
#include "account/game/AuthenticationStartUp.h"

#include "account/game/AuthenticationController.h"
#include "account/identity/AccountGamesManager.h"
#include "account/identity/OstrelGamesIdentityProviderImpl.h"
#include "analytics/game/AnalyticsLoggerProvider.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "sdk/platform/BackendPlatformSdk.h"

namespace game {
namespace {

// A null session clears the analytics user: empty id, flag false. Otherwise the flag comes from
// the controller's login type, not from the session itself.
void UpdateSession(const UserSessionPtr& session) {
    if (session == nullptr) {
        AnalyticsLoggerProvider::SetUserSession("", false);
        return;
    }
    bool loggedIn = AuthenticationController::UserLoginType() != account::Ostrel::LoginType::Anonymous;
    AnalyticsLoggerProvider::SetUserSession(session->UserId(), loggedIn);
}

}  // namespace

AuthenticationController& StartAuthentication(std::function<void(const UserSessionPtr&)> onSession) {
    if (AuthenticationController* running = AuthenticationController::Instance()) {
        return *running;
    }
    // Tests may have registered a scripted one first.
    if (!engine::NativeBridge::HasJavaClass(sdk::BackendPlatformSdk::IdentityClassName)) {
        sdk::BackendPlatformSdk::Install();
    }
    engine::SceneObject& object = engine::SceneObject::Create("Authentication");
    engine::SceneManager::DontDestroyOnLoad(object);
    auto& provider = object.AddComponent<account::OstrelGamesIdentityProviderImpl>();
    // The manager takes a reference to the provider, so the provider has to be added before it.
    object.AddComponent<account::AccountGamesManager>(engine::Ref<engine::Component>(&provider));
    auto& controller = object.AddComponent<AuthenticationController>();
    controller.OnSessionChanged().Add(&UpdateSession);
    if (onSession) {
        controller.OnSessionChanged().Add(std::move(onSession));
    }
    controller.Init();
    return controller;
}

}  // namespace game
