#pragma once
// AdsForMission: the button in a free slot of the missions popup that offers one more mission
// for a rewarded ad. It shows while the profile holds at most two missions.
//
// The ad goes through the ad framework; while the framework has not started the button keeps
// its disabled look.

#include <memory>

#include "ads/config/AdLocationConfig.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"

namespace game {

class MissionUI;

class AdsForMission : public engine::Component {
public:
    void ShowAds();
    void AddNewMission();

    // Set by the popup when it places this button.
    engine::Ref<MissionUI> missionUI;
    // Scene data.
    engine::Ref<engine::Text> newMissionText;
    engine::Ref<TweenButton> adsButton;
    // The rewarded-ad location.
    std::shared_ptr<ads::AdLocationConfig> _rewarded;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Answered(bool valid);

    engine::EventId _clickSubscription = 0;
};

}  // namespace game
