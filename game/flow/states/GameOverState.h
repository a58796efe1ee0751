#pragma once
// GameOverState, the state "GameOver": the results after a run. On entry it shows the score
// and the coins and premia collected, saves the profile, offers bonus coins for a rewarded ad
// and may ask for a store review after a long run. Leaving it, by any way, finishes the run:
// the score is submitted, the profile saved and the track torn down.
//
// When the profile allows ads, leaving also shows the interstitial of `_interstitial`, as the
// ads manager's pacing allows. The bonus button follows the reward manager's availability of
// its reward key while the results show; a complete mission opens the missions popup. The
// review request goes through the hook below, which the meta screens' start-up sets.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/config/AdLocationConfig.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "game/flow/AState.h"
#include "game/ui/MissionUI.h"
#include "game/ui/TweenButton.h"
#include "game/ui/rewards/RewardManager.h"

namespace game {

class TrackManager;

class GameOverState : public AState {
public:
    static constexpr std::int32_t MINIMUM_DAYS_TO_ASK_FOR_REVIEW = 4;
    static constexpr std::int32_t MINIMUM_POINTS_TO_ASK_FOR_REVIEW = 1000;
    static constexpr const char* CUSTOM_TRIGGER = "D4LongRun";

    // Asks the review module, with the custom trigger kind and this trigger name.
    static inline std::function<void(const std::string& triggerName)> s_TryAskingForReview;

    // Constant + floor(factor × score), the product in single precision.
    static std::int32_t AdReward(std::int32_t constant, float factor, std::int32_t score);
    // More than 1000 points, from the fourth whole day after the creation day.
    static bool ShouldAskForReview(std::int32_t score, std::int64_t daysSinceCreation);

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override {}
    std::string GetName() override { return "GameOver"; }
    void OnBackKey() override;

    void GoToStore();
    void GoToLoadout();
    void RunAgain();
    void ShowAdForSoftCurrency();
    void FinishRun();

    std::int32_t AdRewardAmount() const { return adRewardAmount; }

    // Scene data.
    engine::Ref<TrackManager> trackManager;
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<MissionUI> missionPopup;
    engine::Ref<engine::Text> _runScore;
    engine::Ref<engine::Text> _softCurrencyEarned;
    engine::Ref<engine::Text> _hardCurrencyEarned;
    engine::Ref<engine::Text> _adRewardDisplay;
    engine::Ref<TweenButton> _storeButton;
    engine::Ref<TweenButton> _homeButton;
    engine::Ref<TweenButton> _playButton;
    engine::Ref<TweenButton> _adForSoftCurrencyButton;
    std::shared_ptr<ads::AdLocationConfig> _interstitial;
    std::shared_ptr<ads::AdLocationConfig> _adForSoftCurrency;
    std::int32_t _softCurrencyAdRewardConstant = 0;
    float _softCurrencyAdRewardScoreFactor = 0.0f;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string RewardKey() const;
    void FollowRewardAvailability();
    void StopFollowingRewardAvailability();
    void OpenMissionsWhenOneIsComplete();
    void AskForReviewAfterLongRun(std::int32_t score);
    engine::Task<void> AdForSoftCurrencyRoutine();

    std::int32_t adRewardAmount = 0;
    RewardManager::HandlerId _availabilityHandler = 0;
};

}  // namespace game
