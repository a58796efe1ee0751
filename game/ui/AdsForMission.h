#pragma once
// AdsForMission: the button in a free slot of the missions popup that offers one more mission
// for a rewarded ad. It shows while the profile holds at most two missions.
//
// The ad goes through s_ShowRewardedAd, which the ads part of the game sets when it joins;
// until then the button keeps its disabled look and does nothing.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"

namespace game {

class MissionUI;

class AdsForMission : public engine::Component {
public:
    // Shows the rewarded ad of a location and answers once: true for an earned reward, false
    // for an ad closed early or one that failed to load or show.
    using RewardedAd = std::function<void(const std::string& location, std::function<void(bool valid)> answer)>;
    static inline RewardedAd s_ShowRewardedAd;

    void ShowAds();
    void AddNewMission();

    // Set by the popup when it places this button.
    engine::Ref<MissionUI> missionUI;
    // Scene data.
    engine::Ref<engine::Text> newMissionText;
    engine::Ref<TweenButton> adsButton;
    // The rewarded-ad location's name.
    std::string _rewarded;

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
