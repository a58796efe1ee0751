/*
 * Settles the player's ad-targeting choice and saves it to the profile. Awake ties the two buttons
 * to one completion source, Run waits on it when a question is needed, and OnDestroy unties them.
 */
#include "game/flow/startup/AdvertisementConsentScreen.h"

#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {

void AdvertisementConsentScreen::Awake() {
    if (_allow) {
        _allowHandler = _allow->OnClick().Add([this] { _completion.TrySetResult(true); });
    }
    if (_deny) {
        _denyHandler = _deny->OnClick().Add([this] { _completion.TrySetResult(false); });
    }
}

void AdvertisementConsentScreen::OnDestroy() {
    if (_allow) {
        _allow->OnClick().Remove(_allowHandler);
    }
    if (_deny) {
        _deny->OnClick().Remove(_denyHandler);
    }
}

engine::Task<void> AdvertisementConsentScreen::Run() {
    PlayerData::Create();
    if (_trackingPlugin == nullptr) {
        _trackingPlugin = UserTrackingPermissionRequestPluginFactory::CreateTrackingPermissionPlugin();
    }
    // Checked before the stored answer, so a profile that holds Allow is turned to Deny once
    // tracking is not authorised.
    if (!_trackingPlugin->WasTrackingAuthorized()) {
        PlayerData::instance()->SetAdTargeting(PlayerData::AdTargetingPreference::Deny);
        PlayerData::instance()->TrySave();
        co_return;
    }
    if (PlayerData::instance()->AdTargeting() != PlayerData::AdTargetingPreference::Unknown) {
        co_return;
    }
    // A new source for this run: a click made before now has no effect on the answer, and
    // TrySetResult lets the first click win over later ones.
    _completion = engine::TaskCompletionSource<bool>();
    const bool allowed = co_await _completion.GetTask();
    PlayerData::instance()->SetAdTargeting(allowed ? PlayerData::AdTargetingPreference::Allow
                                                   : PlayerData::AdTargetingPreference::Deny);
    PlayerData::instance()->TrySave();
}

void AdvertisementConsentScreen::RegisterType() {
    engine::TypeBuilder<AdvertisementConsentScreen>("AdvertisementConsentScreen")
        .Inherits<WizardController::Step>()
        .Field("_allow", &AdvertisementConsentScreen::_allow)
        .Field("_deny", &AdvertisementConsentScreen::_deny);
}

}  // namespace game
