#include "game/ui/AdsForMission.h"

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
    const bool offered = profile != nullptr && profile->missions.size() <= 2;
    if (adsButton) {
        adsButton->GetSceneObject().SetActive(offered);
        // Seam: interactable once the ads part of the game sets s_ShowRewardedAd.
        adsButton->SetInteractable(static_cast<bool>(s_ShowRewardedAd));
    }
    if (newMissionText) {
        newMissionText->GetSceneObject().SetActive(offered);
    }
}

void AdsForMission::ShowAds() {
    if (!s_ShowRewardedAd) {
        return;
    }
    if (adsButton) {
        adsButton->SetInteractable(false);
    }
    WaitingScreen::ShowWaitingScreen();
    engine::Ref<AdsForMission> self(this);
    s_ShowRewardedAd(_rewarded, [self](bool valid) {
        if (self) {
            self->Answered(valid);
        } else {
            WaitingScreen::HideWaitingScreen();
        }
    });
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
