#include "account/game/AuthenticationStartUp.h"

#include "account/game/AuthenticationController.h"
#include "account/identity/AccountGamesManager.h"
#include "account/identity/OstrelGamesIdentityProviderImpl.h"
#include "analytics/game/AnalyticsLoggerProvider.h"
#include "analytics/game/CrashReportManager.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "sdk/platform/BackendPlatformSdk.h"

namespace game {
namespace {

constexpr const char* UserCountryKey = "com.grendova.ztqm_tessaly.user_country";

void UpdateSession(const UserSessionPtr& session) {
    if (session == nullptr) {
        AnalyticsLoggerProvider::SetUserSession("", false);
        return;
    }
    bool loggedIn = AuthenticationController::UserLoginType() != account::Ostrel::LoginType::Anonymous;
    AnalyticsLoggerProvider::SetUserSession(session->UserId(), loggedIn);
    AnalyticsLoggerProvider::SetUserId(session->UserId());
    engine::Preferences::SetString(UserCountryKey, session->CountryByIp());
    if (!engine::Preferences::Save()) {
        engine::Log::Warning("The user's country was not saved", AuthenticationController::kTag);
    }
    if (CrashReportManager* crashes = CrashReportManager::Instance()) {
        crashes->SetUserId(session->UserId());
    }
}

}  // namespace

AuthenticationController& StartAuthentication() {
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
    object.AddComponent<account::AccountGamesManager>(engine::Ref<engine::Component>(&provider));
    auto& controller = object.AddComponent<AuthenticationController>();
    controller.OnSessionChanged().Add(&UpdateSession);
    controller.Init();
    return controller;
}

}  // namespace game
