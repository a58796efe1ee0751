/*
 * Offers one more mission in return for a rewarded ad. A click runs ShowAds, which disables the
 * button, puts up the waiting screen and requests the ad; the listener hands the outcome to
 * Answered, which undoes both and, on a valid response, adds the mission. Visibility of the offer
 * is worked out in OnEnable, from the mission count at that moment.
 */
#include "game/ui/AdsForMission.h"

#include "ads/game/FallibleRewardedAdListener.h"
#include "ads/system/OQAdSystem.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/ProfileSaving.h"
#include "game/ui/MissionUI.h"
#include "game/ui/WaitingScreen.h"

namespace game {

void AdsForMission::Awake() {
    if (adsButton) {
        _clickSubscription = adsButton->OnClick().Add([this] { ShowAds(); });
    }
}

void AdsForMission::OnDestroy() {
    if (adsButton) {
        adsButton->OnClick().Remove(_clickSubscription);
    }
}

void AdsForMission::OnEnable() {
    PlayerData* profile = PlayerData::instance();
    // A profile with two missions still gets the offer, one with three does not; without a profile
    // the button and its text are hidden.
    const bool offered = profile != nullptr && profile->missions.size() <= 2;
    if (adsButton) {
        adsButton->GetSceneObject().SetActive(offered);
        adsButton->SetInteractable(ads::OQAdSystem::Service() != nullptr);
    }
    if (newMissionText) {
        newMissionText->GetSceneObject().SetActive(offered);
    }
}

void AdsForMission::ShowAds() {
    if (adsButton) {
        adsButton->SetInteractable(false);
    }
    WaitingScreen::ShowWaitingScreen();
    // The answer can arrive after this component is destroyed, so the callback holds a Ref that it
    // can test. In that case no mission is added, but the waiting screen must still come down.
    engine::Ref<AdsForMission> self(this);
    auto listener = std::make_shared<FallibleRewardedAdListener>([self](AdResponse response) {
        if (self) {
            self->Answered(response.IsValid());
        } else {
            WaitingScreen::HideWaitingScreen();
        }
    });
    ads::OQAdSystem::ShowAd(_rewarded, listener);
}

void AdsForMission::Answered(bool valid) {
    WaitingScreen::HideWaitingScreen();
    if (adsButton) {
        adsButton->SetInteractable(true);
    }
    if (valid) {
        AddNewMission();
    }
}

void AdsForMission::AddNewMission() {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        return;
    }
    profile->AddMission();
    // Saving comes after AddMission so that the new mission is part of what is written.
    SaveProfileOrLog();
    if (MissionUI* popup = missionUI.Get(); popup != nullptr && popup->IsActiveAndEnabled()) {
        popup->StartRoutine(popup->Open());
    }
}

void AdsForMission::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<AdsForMission>("AdsForMission")
        .Method("ShowAds", &AdsForMission::ShowAds)
        .Field("newMissionText", &AdsForMission::newMissionText)
        .Field("adsButton", &AdsForMission::adsButton)
        .Field("_rewarded", &AdsForMission::_rewarded);
}

}  // namespace game
