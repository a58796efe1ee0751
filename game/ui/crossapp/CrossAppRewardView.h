#pragma once
// The cross-app reward screen: a ladder of milestone cells, one per rival of the score ladder in
// ascending score, beside a bar that fills up to the highest milestone the player's best score
// reaches. A reached milestone can be claimed once, by a registered player, on the game backend;
// the popup of a claimed reward offers to open the flagship app. The screen is its own additive
// scene, opened from the menu; the back key closes it.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AddressableHandle.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/gameutils/BackKeyListener.h"
#include "game/ui/TweenButton.h"
#include "game/ui/crossapp/CrossAppConfig.h"
#include "game/ui/leaderboard/PredefinedLeaderboardEntry.h"

namespace game {

// Offers the flagship app when the backend does not know the reward claimed.
class ClaimRewardFailurePopup : public engine::Component {
public:
    static constexpr const char* CROSS_APP_ORIGIN = "claim_reward_failed_ztqm_runner";

    void ShowPopup() { GetSceneObject().SetActive(true); }
    void HidePopup() { GetSceneObject().SetActive(false); }
    void GoToZtqm();

    // Scene data.
    engine::Ref<engine::Button> _close;
    engine::Ref<TweenButton> _crossAppButton;
    std::shared_ptr<CrossAppConfig> _crossAppConfig;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventId _closeHandler = 0;
    engine::EventId _goHandler = 0;
};

class CrossAppRewardMilestoneView : public engine::Component {
public:
    enum class CrossAppRewardState : int { Unreached = 0, ReadyToCollect = 1, Claimed = 2 };

    engine::Event<const ScriptableReward&> OnRewardClaimed;
    engine::Event<> OnTriedToClaimUnregistered;

    void Init(const std::shared_ptr<const ILeaderboardEntry>& entry);
    void SetRewardState(CrossAppRewardState state);
    CrossAppRewardState RewardState() const { return _state; }
    // Runs without being awaited.
    void ClaimReward();

    // Scene data.
    engine::Ref<engine::SceneObject> _unreachedState;
    engine::Ref<engine::SceneObject> _readyToCollectState;
    engine::Ref<engine::SceneObject> _claimedState;
    engine::Ref<engine::Text> _milestonePlayerText;
    engine::Ref<engine::Text> _milestoneRecordText;
    engine::Ref<engine::Image> _milestonePlayerImage;
    engine::Ref<engine::Image> _rewardImage;
    engine::Ref<TweenButton> _claimButton;
    engine::Ref<ClaimRewardFailurePopup> _claimRewardFailurePopup;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    static engine::Task<void> Claim(engine::Ref<CrossAppRewardMilestoneView> cell);

    std::shared_ptr<const PredefinedLeaderboardEntry> _leaderboardEntry;
    CrossAppRewardState _state = CrossAppRewardState::Unreached;
    engine::EventId _claimHandler = 0;
    engine::CancellationTokenSource _destroyed;
};

class CrossAppRewardView : public foundation::BackKeyListener {
public:
    static constexpr const char* CROSS_APP_SCENE_NAME = "Assets/Game/Art/Scenes/CrossAppReward.norvik";
    static constexpr const char* CROSS_APP_ORIGIN = "cross_app_reward_ztqm_runner";
    static constexpr float MILESTONE_PROGRESSION_STEP = 1.0f / 19.0f;
    static constexpr const char* CUSTOM_TRIGGER = "CrossAppReward";

    static bool IsVisible() { return s_IsVisible; }
    static void OpenCrossAppReward();
    static void CloseScreen();
    void CloseScene() { CloseScreen(); }
    static bool IsOpen() { return _scene.IsValid(); }
    // Forgets the scene without unloading it: a new engine has no scenes (tests).
    static void Reset() { _scene = {}; }
    static float GetPercentageOfCurrentChallenge(int index) {
        return static_cast<float>(3 * index + 1) * MILESTONE_PROGRESSION_STEP;
    }

    void OnBackKey() override { CloseScreen(); }
    void GoToZtqm();
    void OnCloseRedeemedPopup();

    // Scene data.
    engine::Ref<engine::RectTransform> _sideBarFill;
    std::vector<engine::Ref<CrossAppRewardMilestoneView>> _milestoneCells;
    float _sideBarFillSpeed = 1.0f;
    engine::Ease _sideBarFillEase = engine::Ease::Linear;
    engine::Ref<engine::SceneObject> _registerScreen;
    engine::Ref<engine::SceneObject> _rewardScreen;
    engine::Ref<engine::Image> _claimedRewardImage;
    engine::Ref<TweenButton> _ztqmCrossAppButton;
    engine::Ref<TweenButton> _ztqmCrossAppClaimedRewardButton;
    std::shared_ptr<CrossAppConfig> _ztqmCrossAppConfig;
    engine::Ref<engine::Button> _closeRedeemedPopupButton;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;
    void OnEnable() override { s_IsVisible = true; }
    void OnDisable() override { s_IsVisible = false; }
    void OnDestroy() override;

private:
    static engine::Task<void> Init(engine::Ref<CrossAppRewardView> view);
    static engine::Task<void> ShowClaimed(engine::Ref<CrossAppRewardView> view,
                                          foundation::AddressableAsset<engine::Sprite> icon);
    void FillSideBar(const std::vector<std::shared_ptr<PredefinedLeaderboardEntry>>& milestones, int best,
                     const std::vector<std::string>& redeemed);

    static inline bool s_IsVisible = false;
    static inline engine::AddressableHandle _scene;
    std::shared_ptr<engine::Sequence> _sequence;
    std::vector<engine::EventId> _cellHandlers;
    engine::EventId _goHandler = 0;
    engine::EventId _goClaimedHandler = 0;
    engine::EventId _closeHandler = 0;
    engine::CancellationTokenSource _destroyed;
};

}  // namespace game
