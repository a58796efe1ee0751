#pragma once
// GameState, the state "Game": one run of the track, from the loading overlay to the moment
// the runner has no life left, then the second-chance offer and the results. While it is on
// top it ticks the running power-ups and their HUD icons, the HUD texts and the run hook
// (the tutorial, on a first run). It owns the pause menu and the reaction to the app losing
// focus.
//
// The HUD follows the next rival of the score ladder above the better of the run's score and
// the high score, and the second-chance popup shows the rival to beat and the points missing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/config/AdLocationConfig.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/AState.h"
#include "game/flow/Modifier.h"
#include "game/runner/consumables/ConsumableType.h"
#include "game/ui/TweenButton.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {

class CharacterInputController;
class Consumable;
class ILeaderboardEntry;
class LeaderboardEntryView;
class TrackManager;

class GameState : public AState {
public:
    // A HUD icon and the power-up it stands for.
    struct PowerupIcon {
        engine::Ref<engine::SceneObject> icon;
        engine::Ref<Consumable> linkedConsumable;
    };

    // New each time the state is entered; the death event carries it.
    static const std::string& RunId() { return s_RunId; }

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return "Game"; }
    void OnBackKey() override;

    void StartGame(bool isSecondChance);
    void Pause() { Pause(true, true); }
    void Pause(bool displayMenu, bool pauseAudio);
    void Resume(bool displayHud, bool isTutorial);
    void OnPauseMenuResumeClicked() { Resume(true, false); }
    void QuitToLoadout();
    void GameOver();
    void PremiumForLife();
    void ShowRewardedAd();
    void SecondWind();
    void FinishTutorial();

    bool IsFinished() const { return m_Finished; }
    bool IsOfferOpen() const { return _offerOpen; }
    float SecondChanceTimeLeft() const { return secondChanceTimeLeft; }
    Modifier& CurrentModifier() const { return *currentModifier; }
    const std::vector<PowerupIcon>& PowerupIcons() const { return m_PowerupIcons; }
    CharacterInputController* Controller() const;

    // Scene data.
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<TrackManager> trackManager;
    std::shared_ptr<engine::AudioClip> gameTheme;
    std::shared_ptr<ads::AdLocationConfig> _adForLife;
    std::int32_t _maxRetries = 1;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> premiumText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::RectTransform> powerupZone;
    double _minimumLoadingTime = 0.0;
    engine::Ref<engine::SceneObject> _multiplierUp;
    engine::Ref<engine::SceneObject> _multiplierDown;
    engine::Ref<engine::SceneObject> _multiplierPowerUpEffect;
    engine::Ref<engine::SceneObject> pauseMenu;
    engine::Ref<engine::SceneObject> wholeUI;
    engine::Ref<engine::SceneObject> pauseButton;
    engine::Ref<engine::SceneObject> armorPowerUpButtonParent;
    engine::Ref<engine::Image> armorPowerUpIcon;
    engine::Ref<engine::Image> _powerupCoolDown;
    engine::Ref<engine::SceneObject> inventoryButtonParent;
    engine::Ref<engine::Image> inventoryIcon;
    engine::Ref<engine::SceneObject> secondChancePopup;
    float secondChangeTime = 5.0f;
    engine::Ref<engine::Image> secondChanceTimerFill;
    engine::Ref<engine::Text> premiumCurrencyOwned;
    engine::Ref<TweenButton> premiumForLifeButton;
    engine::Ref<TweenButton> adsForLifeButton;
    engine::Ref<engine::Text> _secondChanceIncentiveLabel;
    LocalizationKey _secondChanceIncentiveKey;
    engine::Ref<LeaderboardEntryView> _secondChanceIncentive;
    engine::Ref<LeaderboardEntryView> _nextChallenge;
    std::shared_ptr<engine::Template> PowerupIconPrefab;
    engine::Ref<engine::Text> tutorialValidatedObstacles;
    engine::Ref<engine::SceneObject> sideSlideTuto;
    engine::Ref<engine::SceneObject> upSlideTuto;
    engine::Ref<engine::SceneObject> downSlideTuto;
    engine::Ref<TweenButton> _pauseMenuQuitToLoadoutButton;
    engine::Ref<TweenButton> _pauseMenuResumeButton;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    bool IsCurrent() const;
    void Subscribe();
    void Unsubscribe();
    void OnPowerUp(ConsumableType type, bool started);
    void ReturnToMenuAfterFailedLoad();
    void FinishResume(bool displayHud);
    void OpenCountDown(std::function<void(GameState&)> then);

    // HUD and power-ups, once per frame.
    void HandleDeath(CharacterInputController& controller);
    void TickPowerups(CharacterInputController& controller);
    PowerupIcon* FindIcon(const Consumable& consumable);
    void UpdateHud(CharacterInputController* controller);
    void ShowCarried(const engine::Ref<engine::SceneObject>& parent, const engine::Ref<engine::Image>& icon,
                     const Consumable* carried);
    void ClearPowerupIcons();

    // Routines.
    engine::Task<void> LoadingOverlay();
    engine::Task<void> GameOverRoutine();
    engine::Task<void> SecondChanceOffer();
    static engine::Task<void> ScoreToBeat(engine::Ref<GameState> state);
    void StartNextChallenge();
    void UpdateNextChallenge();
    static engine::Task<void> LookUpNextChallenge(engine::Ref<GameState> state, std::uint64_t visit,
                                                  std::int32_t target);

    static inline std::string s_RunId;

    std::shared_ptr<Modifier> currentModifier = std::make_shared<Modifier>();
    bool m_Finished = false;
    std::vector<PowerupIcon> m_PowerupIcons;
    // TickPowerups walks copies, as a power-up's tick or end may change the runner's list;
    // kept here so that a frame with power-ups running allocates nothing once they have grown.
    std::vector<engine::Ref<Consumable>> m_TickedPowerups;
    std::vector<engine::Ref<Consumable>> m_EndedPowerups;
    bool m_WasMoving = false;
    bool m_GameoverSelectionDone = false;
    bool m_GameoverSelectionPaused = false;
    float secondChanceTimeLeft = 0.0f;
    bool _offerOpen = false;
    // The next-challenge row: a look-up each second of game time while one can change the rival
    // shown; a visit of the state ignores the answers of the visits before it.
    std::uint64_t _nextChallengeVisit = 0;
    float _nextChallengeClock = 0.0f;
    bool _nextChallengeLooked = false;
    bool _nextChallengeAsking = false;
    std::shared_ptr<const ILeaderboardEntry> _nextChallengeShown;

    engine::Ref<CharacterInputController> _subscribedController;
    engine::EventId _powerUpStarted = 0;
    engine::EventId _powerUpEnded = 0;
    engine::EventId _multiplierDownHandler = 0;
    engine::EventId _multiplierUpHandler = 0;
    engine::EventId _premiumForLifeHandler = 0;
    engine::EventId _adsForLifeHandler = 0;
    engine::EventId _pauseQuitHandler = 0;
    engine::EventId _pauseResumeHandler = 0;
};

}  // namespace game
