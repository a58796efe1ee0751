/*
 * Answers, by polling, whether the services the start-up depends on are ready. Three steps just
 * look at a service that is started elsewhere; the permission and profile steps also launch their
 * own work on the first call and remember it in a field, so repeated polls do not launch it again.
 */
#include "game/flow/startup/InitSteps.h"

#include <memory>

#include "account/game/AuthenticationController.h"
#include "analytics/game/FirebaseManager.h"
#include "billing/game/IAPProductsManager.h"
#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/flow/startup/UserTrackingPermissionRequestPlugin.h"

namespace game {

bool AuthInitStep::IsReady() {
    AuthenticationController* controller = AuthenticationController::Instance();
    // No controller yet counts as not ready, so the step may be asked before the service is
    // placed.
    return controller != nullptr && controller->IsReady();
}

bool BillingInitStep::IsReady() {
    IAPProductsManager* products = IAPProductsManager::Instance();
    return products != nullptr && products->IsReady();
}

bool FirebaseInitStep::IsReady() {
    return FirebaseManager::Instance().IsInitialized();
}

bool IdfaPermissionInitStep::IsReady() {
    if (_step == InitializationStep::None) {
        // Set before the request starts: one that finished at once would otherwise have its Done
        // overwritten with Initializing.
        _step = InitializationStep::Initializing;
        RequestPermission().Forget();
        return false;
    }
    return _step == InitializationStep::Done;
}

engine::Task<void> IdfaPermissionInitStep::RequestPermission() {
    // The coroutine's frame owns the plugin, so it lives until the request has answered.
    std::unique_ptr<IUserTrackingPermissionRequestPlugin> plugin =
        UserTrackingPermissionRequestPluginFactory::CreateTrackingPermissionPlugin();
    co_await plugin->RequestTracking();
    _step = InitializationStep::Done;
}

bool PlayerDataInitStep::IsReady() {
    if (!_started) {
        _started = true;
        PlayerData::Create();
    }
    const PlayerData* profile = PlayerData::instance();
    return profile != nullptr && profile->Fulfilled;
}

void PlayerDataInitStep::OnGivenUp() {
    // A profile made by the first question is kept; Create runs here just when there is none.
    if (PlayerData::instance() == nullptr) {
        PlayerData::Create();
    }
    engine::Log::Warning("The game goes on with the profile of the local file", "InitializationManager");
}

void AuthInitStep::RegisterType() {
    engine::TypeBuilder<AuthInitStep>("AuthInitStep");
}
void BillingInitStep::RegisterType() {
    engine::TypeBuilder<BillingInitStep>("BillingInitStep");
}
void FirebaseInitStep::RegisterType() {
    engine::TypeBuilder<FirebaseInitStep>("FirebaseInitStep");
}
void IdfaPermissionInitStep::RegisterType() {
    engine::TypeBuilder<IdfaPermissionInitStep>("IdfaPermissionInitStep");
}
void PlayerDataInitStep::RegisterType() {
    engine::TypeBuilder<PlayerDataInitStep>("PlayerDataInitStep");
}

}  // namespace game
