/*
 * Carries a run through its life as a state: entering picks the run hook, subscribes to the
 * runner's and the track's events and starts the track behind a loading overlay, and leaving
 * undoes the subscriptions. Pausing freezes the global time scale and the track, and resuming goes
 * through a countdown except in the tutorial. The audio listener's pause flag also serves as the
 * mark of a paused run, read by both Pause and the back key. Time scale and audio pause are
 * global, so each way back to the menu restores them before switching state. Waiting routines and
 * callbacks check that the objects they need still exist before they go on.
 */
#include "game/flow/states/GameState.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/ProfileSaving.h"
#include "game/flow/states/TutorialRunModifier.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/track/TrackManager.h"
#include "game/ui/CountDownScreen.h"
#include "game/ui/leaderboard/LeaderboardEntryView.h"
#include "game/ui/LoadingScreen.h"
#include "services/audio/game/MusicPlayer.h"

namespace game {
namespace {

// A version-4 identifier in its 36-character hyphenated form. It names the run, it takes no
// part in it, so it draws nothing from the run's shared generator.
std::string NewRunId() {
    // Seeded once, at the first run of the process; later runs draw on from the same sequence.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    // Forces the version digit to 4 and leaves the other bits random: a low group of abcd becomes
    // 4bcd.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    // Forces the top two bits to binary 10, so the fourth group begins with 8, 9, a or b: ffff
    // becomes bfff.
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    // 32 hex digits and 4 hyphens make 36 characters, plus the closing zero.
    char text[37] = {};
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

// Looked up at each call rather than stored, so it follows a change of the track's character. Null
// until there is a track manager with a character object; callers must test it.
CharacterInputController* GameState::Controller() const {
    if (!trackManager || !trackManager->characterController) {
        return nullptr;
    }
    return trackManager->characterController->GetComponent<CharacterInputController>();
}

bool GameState::IsCurrent() const {
    return manager != nullptr && manager->TopState() == this;
}

// The pause menu's handlers last as long as the object, unlike those of Subscribe, which last for
// one visit of the state.
void GameState::Awake() {
    if (_pauseMenuResumeButton) {
        _pauseResumeHandler = _pauseMenuResumeButton->OnClick().Add([this] { OnPauseMenuResumeClicked(); });
    }
    if (_pauseMenuQuitToLoadoutButton) {
        _pauseQuitHandler = _pauseMenuQuitToLoadoutButton->OnClick().Add([this] { QuitToLoadout(); });
    }
}

void GameState::OnDestroy() {
    if (_pauseMenuResumeButton) {
        _pauseMenuResumeButton->OnClick().Remove(_pauseResumeHandler);
    }
    if (_pauseMenuQuitToLoadoutButton) {
        _pauseMenuQuitToLoadoutButton->OnClick().Remove(_pauseQuitHandler);
    }
    // Covers an object destroyed while its state is still entered, when Exit has not run.
    Unsubscribe();
}

void GameState::Enter(AState* /*from*/) {
    if (MusicPlayer* music = MusicPlayer::instance()) {
        // The stem is replaced only when another theme is set, but the music restarts from the
        // beginning either way.
        if (music->GetStem(0) != gameTheme) {
            music->SetStem(0, gameTheme, MusicPlayer::BackgroundMusicCustomLoop);
        }
        music->RestartAllStems();
    }
    // Without a profile the tutorial runs as well, as there is nothing to say that it was done.
    if (PlayerData::instance() != nullptr && PlayerData::instance()->tutorialDone) {
        currentModifier = std::make_shared<Modifier>();
    } else {
        currentModifier = std::make_shared<TutorialRunModifier>(tutorialValidatedObstacles, sideSlideTuto, upSlideTuto,
                                                                downSlideTuto);
    }
    // Done before StartGame, so that events raised while the run starts are already heard.
    Subscribe();
    // A second chance calls StartGame directly and not Enter, so it keeps the id of the run it
    // continues.
    s_RunId = NewRunId();
    StartGame(false);
    StartNextChallenge();
}

void GameState::Exit(AState* /*to*/) {
    SetActive(canvas, false);
    // Makes a ladder look-up still under way stale: its answer finds another visit number and is
    // dropped.
    ++_nextChallengeVisit;
    Unsubscribe();
    ClearPowerupIcons();
}

void GameState::Subscribe() {
    // Entering again would otherwise add a second set of handlers and lose the ids of the first.
    Unsubscribe();
    if (CharacterInputController* controller = Controller()) {
        // Remembered because the track may have another character by the time of Unsubscribe, and
        // the handlers must come off the controller they were added to.
        _subscribedController = controller;
        _powerUpStarted = controller->PowerUpStarted.Add([this](ConsumableType type) { OnPowerUp(type, true); });
        _powerUpEnded = controller->PowerUpEnded.Add([this](ConsumableType type) { OnPowerUp(type, false); });
    }
    if (trackManager) {
        _multiplierDownHandler = trackManager->MultiplierDown.Add([this] { SetActive(_multiplierDown, true); });
        _multiplierUpHandler = trackManager->MultiplierUp.Add([this] { SetActive(_multiplierUp, true); });
    }
}

// Can be called with nothing subscribed, as Subscribe does on a first entry and OnDestroy does
// after an Exit. Clearing the ref and the ids keeps a repeated call from removing the same
// handlers twice.
void GameState::Unsubscribe() {
    if (_subscribedController) {
        _subscribedController->PowerUpStarted.Remove(_powerUpStarted);
        _subscribedController->PowerUpEnded.Remove(_powerUpEnded);
    }
    _subscribedController.Reset();
    if (trackManager) {
        trackManager->MultiplierDown.Remove(_multiplierDownHandler);
        trackManager->MultiplierUp.Remove(_multiplierUpHandler);
    }
    _powerUpStarted = _powerUpEnded = _multiplierDownHandler = _multiplierUpHandler = 0;
}

void GameState::OnPowerUp(ConsumableType type, bool started) {
    if (type == ConsumableType::SCORE_MULTIPLIER) {
        SetActive(_multiplierPowerUpEffect, started);
    }
}

// Shared by a new run and a second chance. Only a new run shows the loading overlay.
void GameState::StartGame(bool isSecondChance) {
    if (!isSecondChance) {
        StartRoutine(LoadingOverlay());
    }
    // Held for the length of the call, as a hook may replace currentModifier while it runs.
    std::shared_ptr<Modifier> hook = currentModifier;
    hook->OnRunStart(*this);
    SetActive(canvas, true);
    SetActive(pauseMenu, false);
    // Read after the hook's OnRunStart, so a change the hook makes to the track is seen here. The
    // tutorial starts without the HUD and the pause button; FinishTutorial brings the HUD back.
    bool tutorial = trackManager && trackManager->IsTutorial();
    SetActive(wholeUI, !tutorial);
    SetActive(pauseButton, !tutorial);
    SetActive(secondChancePopup, false);
    // Lets Tick and Pause work again after a death.
    m_Finished = false;
    // Drops the entries only. The icon objects are destroyed by ClearPowerupIcons, when the offer
    // opens or the state is left.
    m_PowerupIcons.clear();
    if (!trackManager) {
        engine::Log::Error("No track manager: the run cannot start", "GameState");
        return;
    }
    StartRoutine(trackManager->Begin());
}

// Keeps the overlay up until the track is ready and the minimum time has passed, so a fast load
// does not make it flash by.
engine::Task<void> GameState::LoadingOverlay() {
    LoadingScreen* overlay = LoadingScreen::Instance();
    if (overlay != nullptr) {
        overlay->Show();
    }
    double started = engine::Time::TimeSinceStart();
    engine::Ref<TrackManager> track = trackManager;
    // A lost track or a failed load ends the wait too, since neither would ever become ready. The
    // lambda holds its own ref to the track and does not touch the state.
    std::function<bool()> ready = [track] { return !track || track->TrackReady() || track->HasLoadFailed(); };
    co_await engine::WaitUntil(std::move(ready));
    if (!track || track->HasLoadFailed()) {
        ReturnToMenuAfterFailedLoad();
        co_return;
    }
    double elapsedMs = (engine::Time::TimeSinceStart() - started) * 1000.0;
    // _minimumLoadingTime is in milliseconds: with 1500 set and 400 spent loading it waits 1100
    // more, and after 2000 it waits 0.
    co_await engine::Delay(static_cast<int>(std::max(0.0, _minimumLoadingTime - elapsedMs)));
    // Asked for again, as the overlay seen at the start may be gone after the waits.
    if (LoadingScreen* still = LoadingScreen::Instance()) {
        still->Hide();
    }
}

// Without a character or a theme there is no run to play: the player goes back to the menu
// instead of waiting behind the loading overlay for ever.
void GameState::ReturnToMenuAfterFailedLoad() {
    if (LoadingScreen* overlay = LoadingScreen::Instance()) {
        overlay->Hide();
    }
    engine::Log::Error("The run could not be loaded; back to the menu", "GameState");
    if (trackManager) {
        trackManager->End();
        // The count belongs to the track and would carry over: the next run would start with its
        // second chances already used.
        trackManager->SetAttempts(0);
    }
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetPause(false);
    if (manager != nullptr) {
        manager->SwitchState("Loadout");
    }
}

// Does nothing after the run's end or while the audio is already paused. Losing focus right after
// going to the background thus pauses only once, and m_WasMoving keeps the value from the first
// call.
void GameState::Pause(bool displayMenu, bool pauseAudio) {
    if (m_Finished || engine::AudioListener::Pause()) {
        return;
    }
    engine::AudioListener::SetPause(pauseAudio);
    engine::Time::SetTimeScale(0.0f);
    SetActive(pauseButton, false);
    SetActive(pauseMenu, displayMenu);
    SetActive(wholeUI, false);
    if (trackManager) {
        // Read before the track is paused, so it tells how the runner was and not the effect of
        // the pause. FinishResume uses it.
        m_WasMoving = trackManager->IsMoving();
        trackManager->Pause();
    }
}

// Hides the menu at once, but time, track and audio stay paused until FinishResume, so the world
// is frozen behind the countdown. The tutorial skips the countdown.
void GameState::Resume(bool displayHud, bool isTutorial) {
    SetActive(pauseMenu, false);
    if (isTutorial) {
        FinishResume(displayHud);
        return;
    }
    OpenCountDown([displayHud](GameState& state) { state.FinishResume(displayHud); });
}

// Runs the given step when the countdown ends, provided the state still exists. Resume and
// SecondWind both go through here.
void GameState::OpenCountDown(std::function<void(GameState&)> then) {
    engine::Ref<GameState> self(this);
    CountDownScreen::OpenScene([self, then] {
        if (self) {
            then(*self);
        }
    });
}

void GameState::FinishResume(bool displayHud) {
    engine::Time::SetTimeScale(1.0f);
    SetActive(pauseButton, true);
    SetActive(wholeUI, displayHud);
    if (trackManager) {
        // A runner who stood still when the pause came, such as before the start, must not be set
        // running by the resume.
        if (m_WasMoving) {
            trackManager->StartMove();
        }
        trackManager->Resume(m_WasMoving);
    }
    // Comes last: while the listener is paused, Pause returns at once and cannot cut into a
    // half-finished resume.
    engine::AudioListener::SetPause(false);
}

// The app going to the background or losing focus pauses a run in progress only: the state's
// object stays active in the menu and the results too.
void GameState::OnApplicationPause(bool paused) {
    if (paused && IsCurrent()) {
        Pause(true, true);
    }
}

void GameState::OnApplicationFocus(bool focused) {
    if (!focused && IsCurrent()) {
        Pause(true, true);
    }
}

// Every active state hears the key; only the current one acts, or the run would pause itself
// from the menu.
void GameState::OnBackKey() {
    if (!IsCurrent() || (trackManager && trackManager->WaitingInitialCountDown())) {
        return;
    }
    // The key toggles: a running game pauses, a paused one with its menu showing resumes. During
    // the resume countdown the audio is still paused but the menu is hidden, so the key does
    // nothing and no second countdown opens.
    if (!engine::AudioListener::Pause()) {
        Pause(true, true);
        // The missions popup opens here when its object is active, once it is in the game.
        return;
    }
    if (pauseMenu && pauseMenu->ActiveSelf()) {
        Resume(true, false);
    }
}

void GameState::QuitToLoadout() {
    // Usually reached from the pause menu, with time and audio stopped. Both are global and would
    // leave the menu frozen and silent.
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetPause(false);
    if (PlayerData* profile = PlayerData::instance(); profile != nullptr && trackManager) {
        // The score is taken and saved before the track is ended, while it is still that of this
        // run.
        profile->InsertScore(trackManager->Score());
    }
    SaveProfileOrLog();
    if (trackManager) {
        trackManager->End();
        trackManager->SetAttempts(0);
    }
    if (manager != nullptr) {
        manager->SwitchState("Loadout");
    }
}

// Unlike QuitToLoadout, neither ends the track nor resets its attempts before the switch.
void GameState::GameOver() {
    if (manager != nullptr) {
        manager->SwitchState("GameOver");
    }
}

void GameState::FinishTutorial() {
    if (PlayerData* profile = PlayerData::instance()) {
        // Saved right away, so the next Enter picks the plain hook even if the app is closed
        // during this run.
        profile->tutorialDone = true;
    }
    SaveProfileOrLog();
    SetActive(wholeUI, true);
    // The tutorial hook calls this from its own tick; the tick holds it until it returns.
    currentModifier = std::make_shared<Modifier>();
    if (trackManager) {
        trackManager->FinishTutorial();
    }
}

void GameState::RegisterType() {
    using engine::TypeBuilder;
    // The strings are the names scene data refers to, so renaming a member must leave its string
    // as it is. Pause is overloaded, and the cast picks the version without arguments, which shows
    // the menu and pauses the audio.
    TypeBuilder<GameState>("GameState")
        .Inherits<AState>()
        .Method("Pause", static_cast<void (GameState::*)()>(&GameState::Pause))
        .Method("OnPauseMenuResumeClicked", &GameState::OnPauseMenuResumeClicked)
        .Method("QuitToLoadout", &GameState::QuitToLoadout)
        .Field("canvas", &GameState::canvas)
        .Field("trackManager", &GameState::trackManager)
        .Field("gameTheme", &GameState::gameTheme)
        .Field("_adForLife", &GameState::_adForLife)
        .Field("_maxRetries", &GameState::_maxRetries)
        .Field("coinText", &GameState::coinText)
        .Field("premiumText", &GameState::premiumText)
        .Field("scoreText", &GameState::scoreText)
        .Field("distanceText", &GameState::distanceText)
        .Field("multiplierText", &GameState::multiplierText)
        .Field("powerupZone", &GameState::powerupZone)
        .Field("_minimumLoadingTime", &GameState::_minimumLoadingTime)
        .Field("_multiplierUp", &GameState::_multiplierUp)
        .Field("_multiplierDown", &GameState::_multiplierDown)
        .Field("_multiplierPowerUpEffect", &GameState::_multiplierPowerUpEffect)
        .Field("pauseMenu", &GameState::pauseMenu)
        .Field("wholeUI", &GameState::wholeUI)
        .Field("pauseButton", &GameState::pauseButton)
        .Field("armorPowerUpButtonParent", &GameState::armorPowerUpButtonParent)
        .Field("armorPowerUpIcon", &GameState::armorPowerUpIcon)
        .Field("_powerupCoolDown", &GameState::_powerupCoolDown)
        .Field("inventoryButtonParent", &GameState::inventoryButtonParent)
        .Field("inventoryIcon", &GameState::inventoryIcon)
        .Field("secondChancePopup", &GameState::secondChancePopup)
        .Field("secondChangeTime", &GameState::secondChangeTime)
        .Field("secondChanceTimerFill", &GameState::secondChanceTimerFill)
        .Field("premiumCurrencyOwned", &GameState::premiumCurrencyOwned)
        .Field("premiumForLifeButton", &GameState::premiumForLifeButton)
        .Field("adsForLifeButton", &GameState::adsForLifeButton)
        .Field("_secondChanceIncentiveLabel", &GameState::_secondChanceIncentiveLabel)
        .Field("_secondChanceIncentiveKey", &GameState::_secondChanceIncentiveKey)
        .Field("_secondChanceIncentive", &GameState::_secondChanceIncentive)
        .Field("_nextChallenge", &GameState::_nextChallenge)
        .Field("PowerupIconPrefab", &GameState::PowerupIconPrefab)
        .Field("tutorialValidatedObstacles", &GameState::tutorialValidatedObstacles)
        .Field("sideSlideTuto", &GameState::sideSlideTuto)
        .Field("upSlideTuto", &GameState::upSlideTuto)
        .Field("downSlideTuto", &GameState::downSlideTuto)
        .Field("_pauseMenuQuitToLoadoutButton", &GameState::_pauseMenuQuitToLoadoutButton)
        .Field("_pauseMenuResumeButton", &GameState::_pauseMenuResumeButton);
}

}  // namespace game
