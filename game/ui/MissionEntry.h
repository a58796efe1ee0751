#pragma once
// MissionEntry: one row of the missions popup. A completed mission shows its claim button
// (usable only while the popup collects rewards); any other shows its progress.

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"

namespace game {

class MissionBase;
class MissionUI;

class MissionEntry : public engine::Component {
public:
    void FillWithMission(const std::shared_ptr<MissionBase>& m, MissionUI& owner);

    // Scene data.
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<TweenButton> claimButton;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::SceneObject> completedFill;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();

    engine::EventId _claimSubscription = 0;
};

}  // namespace game
