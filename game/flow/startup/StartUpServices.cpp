/*
 * Starts Firebase, analytics, authentication and billing for a game opened without an entry scene,
 * and passes each user session on to the services that need it. Authentication's callback leads to
 * ApplySession, which sends the user id out and stores the country. The smaller functions can also
 * be called singly by a start-up with its own order.
 */
#include "game/flow/startup/StartUpServices.h"

#include <memory>

#include "account/game/AuthenticationController.h"
#include "account/game/AuthenticationStartUp.h"
#include "ads/ironsource/IronSourceAgent.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/game/AnalyticsLoggerProvider.h"
#include "analytics/game/CrashReportManager.h"
#include "analytics/game/FirebaseManager.h"
#include "billing/game/BillingStartUp.h"
#include "engine/assets/Assets.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "game/flow/startup/EntryPointSceneLoader.h"
#include "game/flow/startup/InitializationManager.h"

namespace game {

bool IsEntryScene(const std::string& sceneName) {
    // Both sides are turned into scene keys, so a plain name and a key for the same scene compare
    // equal.
    const std::string key = engine::Assets::SceneKey(sceneName);
    return key == engine::Assets::SceneKey(EntryPointSceneLoader::EntryPointLoadingScene) ||
           key == engine::Assets::SceneKey(EntryPointSceneLoader::EntryPointScene);
}

void StartFirebase() {
    FirebaseManager::Instance().Initialize().Forget();
}

void SendUserId(const std::string& userId) {
    AnalyticsLoggerProvider::SetUserId(userId);
    // The crash reports may have no instance; analytics gets the id either way.
    if (CrashReportManager* crashes = CrashReportManager::Instance()) {
        crashes->SetUserId(userId);
    }
}

void StoreCountry(const UserSession& session) {
    engine::Preferences::SetString(InitializationManager::LAST_COUNTRY_KEY, session.CountryByIp());
    if (!engine::Preferences::Save()) {
        engine::Log::Warning("The user's country was not saved", InitializationManager::kTag);
    }
}

void ApplySession(const UserSession& session) {
    SendUserId(session.UserId());
    // On the desktop the mediation stand-in comes with the ads manager of the game scene.
    if (engine::NativeBridge::HasJavaClass(std::string(ads::IronSourceAgent::SdkClassName))) {
        ads::IronSourceAgent::SetUserId(session.UserId());
    }
    StoreCountry(session);
}

void StartServicesWithoutEntryScene() {
    StartFirebase();
    auto provider = std::make_shared<AnalyticsLoggerProvider>();
    // One provider object fills all four roles, and the shared pointers keep it alive after this
    // function returns.
    analytics::AnalyticsManager::Instance().Init(provider, provider, provider, provider).Forget();
    AuthenticationController& authentication = StartAuthentication([](const UserSessionPtr& session) {
        // A null session is skipped, which leaves the last user id and country in place.
        if (session != nullptr) {
            ApplySession(*session);
        }
    });
    StartBilling(authentication);
}

}  // namespace game
