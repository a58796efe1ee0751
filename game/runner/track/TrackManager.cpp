/*
 * Runs the life cycle of a run: Begin loads the character, applies the theme, resets the counters
 * and hands over to WaitToStart, which holds the runner until the count-down is over. On a later
 * attempt Begin skips the setup and the run goes on with a short invincibility. End undoes what
 * the first attempt set up, so positions saved there are restored here. The theme, the zone, the
 * segment lists and their count are shared with the spawning and per-frame code. Load failures of
 * the character, the theme and the segments meet in FailLoad, which raises the flag and the event.
 */
#include "game/runner/track/TrackManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/assets/Addressables.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/runner/cameras/CharacterCamera.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/character/Coin.h"
#include "game/runner/lives/Pursuer.h"
#include "game/runner/lives/RunBalance.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/runner/track/PendingLoad.h"
#include "game/runner/track/Pooler.h"
#include "game/runner/track/TrackSegment.h"
#include "game/ui/CountDownScreen.h"

namespace game {
namespace {

// An index outside the list gives an empty string, so a stale choice in the profile ends in a
// reported load failure instead of a read out of bounds.
std::string EntryAt(const std::vector<std::string>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return {};
    }
    return list[static_cast<std::size_t>(index)];
}

// Seconds the runner cannot be hit after a second chance.
constexpr float kSecondChanceInvincibility = 2.0f;

// A segment made through Addressables has to go back through its handle; one without a valid
// handle is destroyed directly.
void ReleaseSegment(TrackSegment& segment) {
    if (segment.InstanceHandle().IsValid()) {
        engine::Addressables::Release(segment.InstanceHandle());
        return;
    }
    engine::Destroy(segment.GetSceneObject());
}

}  // namespace

// Publishes the instance and connects the runner's life events to the pursuer. The returned ids
// are stored because OnDestroy needs them to disconnect.
void TrackManager::Awake() {
    m_ScoreAccum = 0.0f;
    s_Instance = this;
    CharacterInputController* controller = Controller();
    if (controller == nullptr || !_pursuer) {
        return;
    }
    // The handlers capture a reference to the pursuer instead of this, and test it on each call,
    // so an event raised after the pursuer is gone does nothing.
    engine::Ref<Pursuer> pursuer = _pursuer;
    CharacterLife& lives = controller->LifeController;
    m_RegeneratedId = lives.Regenerated.Add([pursuer](std::int32_t life) {
        if (pursuer) {
            pursuer->Regenerated(life);
        }
    });
    m_LastLifeId = lives.LastLife.Add([pursuer] {
        if (pursuer) {
            pursuer->LastHit();
        }
    });
    m_NoLifeId = lives.NoLife.Add([pursuer] {
        if (pursuer) {
            pursuer->GameOver();
        }
    });
}

void TrackManager::OnDestroy() {
    if (CharacterInputController* controller = Controller()) {
        controller->LifeController.Regenerated.Remove(m_RegeneratedId);
        controller->LifeController.LastLife.Remove(m_LastLifeId);
        controller->LifeController.NoLife.Remove(m_NoLifeId);
    }
}

CharacterInputController* TrackManager::Controller() const {
    return characterController ? characterController->GetComponent<CharacterInputController>() : nullptr;
}

// Null stands both for an empty track and for a front segment that has been destroyed. Callers
// that dereference the result rely on Move having pruned the list in the same frame.
TrackSegment* TrackManager::CurrentSegment() const {
    return m_Segments.empty() ? nullptr : m_Segments.front().Get();
}

void TrackManager::SetSpeed(float value) {
    // std::clamp requires minSpeed not to exceed maxSpeed. As the value is limited here, callers
    // such as Accelerate may pass one that overshoots.
    _speed = std::clamp(value, minSpeed, maxSpeed);
    if (Character* character = m_Character.Get()) {
        character->SpeedChanged(_speed, minSpeed, maxSpeed, _minimumSpeedInAnimator, _maximumSpeedInAnimator);
    }
}

void TrackManager::StartMove(bool /*isRestart*/) {
    if (CharacterInputController* controller = Controller()) {
        controller->StartMoving();
    }
    _isMoving = true;
}

void TrackManager::Pause() {
    _isMoving = false;
    if (CharacterInputController* controller = Controller()) {
        controller->Pause();
    }
}

// The caller says whether the run was moving before the pause, so resuming during the count-down
// does not set the track in motion early.
void TrackManager::Resume(bool wasMoving) {
    if (CharacterInputController* controller = Controller()) {
        controller->Resume();
    }
    _isMoving = wasMoving;
}

// Moves on to the next zone and wraps to the first: with three zones, 2 becomes 3, which is out of
// range, and ends as 0. The distance restarts, as it is measured per zone.
void TrackManager::ChangeZone() {
    _currentZone += 1;
    if (_currentTheme == nullptr || static_cast<std::size_t>(_currentZone) >= _currentTheme->zones.size()) {
        _currentZone = 0;
    }
    m_CurrentZoneDistance = 0.0f;
}

// --- Run start -------------------------------------------------------------------------------

engine::Task<void> TrackManager::Begin() {
    // Both flags stay false when a load below fails, because the early returns skip the lines that
    // set them.
    _hasStarted = false;
    _isLoaded = false;
    // Only the first attempt builds a run. After a second chance the track, score and character
    // are still there and must not be reset.
    if (_attempts == 0) {
        PrepareFirstAttempt();
        bool loaded = co_await LoadCharacter();
        if (!loaded) {
            co_return;
        }
        // Needs the character loaded above, and has to come before the theme is applied:
        // ApplyTheme clears the character and ready flags again if the theme is missing.
        SetUpCharacter();
        std::shared_ptr<ThemeData> theme =
            _isTutorial ? tutorialThemeData : ThemeDatabase::GetThemeData(ProfileTheme());
        if (!ApplyTheme(theme)) {
            co_return;
        }
        StartFirstAttempt();
    }
    if (CharacterInputController* controller = Controller()) {
        controller->Begin();
    }
    // Started as its own routine and not awaited, so Begin completes while the count-down is still
    // running.
    StartRoutine(WaitToStart());
    _isLoaded = true;
}

void TrackManager::PrepareFirstAttempt() {
    _firstObstacle = true;
    // Set directly for now; StartFirstAttempt goes through SetSpeed later, when there is a
    // character that can be told.
    _speed = minSpeed;
    if (engine::Camera* camera = engine::Camera::Main()) {
        // The camera and the runner are recorded before anything moves them, as End puts both back
        // to these positions.
        m_CameraOriginalPos = camera->GetTransform().Position();
    }
    if (characterController) {
        m_CharacterOriginalPos = characterController->GetTransform().Position();
    }
    // A track seed of -1 asks for a new seed per run, while any other value makes each run draw
    // from the same sequence. It has to be set before the first segment is drawn.
    engine::Random::InitState(_trackSeed == -1 ? NextRunSeed() : _trackSeed);
    _currentSegmentDistance = k_StartingSegmentDistance;
    _worldDistance = 0.0f;
    // Loads still in flight from an earlier run were stopped with it: count afresh.
    _spawnedSegments = 0;
    _loadFailed = false;
    if (characterController) {
        characterController->SetActive(true);
    }
}

void TrackManager::SetUpCharacter() {
    _characterLoaded = true;
    _trackReady = true;
    // Reads the character without a test, so this may only run after LoadCharacter has returned
    // true.
    m_Character->SetupAccessory(PlayerData::instance()->usedAccessory);
    if (CharacterInputController* controller = Controller()) {
        // The controller gets its character and manager before Init is called on it.
        controller->character = m_Character;
        controller->trackManager = this;
        controller->Init();
        controller->m_IsInvincible = invincible;
        if (CharacterCollider* collider = controller->characterCollider.Get()) {
            m_Character->GetTransform().SetParent(&collider->GetTransform(), false);
        }
    }
    if (_pursuer) {
        _pursuer->Init(this);
    }
    if (engine::Camera* camera = engine::Camera::Main(); camera != nullptr && characterController) {
        // The camera travels as a child of the runner during the run; End detaches it again.
        camera->GetTransform().SetParent(&characterController->GetTransform(), true);
    }
}

std::string TrackManager::ProfileTheme() {
    PlayerData* profile = PlayerData::instance();
    // Without a profile, or with an index outside its list, the name is empty.
    return profile != nullptr ? EntryAt(profile->themes, profile->usedTheme) : std::string();
}

engine::Task<bool> TrackManager::LoadCharacter() {
    PlayerData* profile = PlayerData::instance();
    std::string address = profile != nullptr ? EntryAt(profile->characters, profile->usedCharacter) : std::string();
    PendingLoad load(
        engine::Addressables::InstantiateAsync(address, engine::Vector3::Zero(), engine::Quaternion::Identity()));
    bool loaded = co_await load.Wait();
    engine::SceneObject* instance = load.Handle().Instance().Get();
    Character* character = instance != nullptr ? instance->GetComponent<Character>() : nullptr;
    if (!loaded || character == nullptr) {
        FailLoad("Unable to load character " + address + load.FailureText() + ".");
        co_return false;
    }
    // The handle is kept beside the component because ReleaseCharacter needs it to give the
    // instance back; the component alone would not do.
    m_CharacterHandle = load.Keep();
    m_Character = character;
    co_return true;
}

bool TrackManager::ApplyTheme(const std::shared_ptr<ThemeData>& theme) {
    if (theme == nullptr) {
        // The character was loaded before the theme was looked up, so it is given back here and
        // the failed start leaves none behind.
        ReleaseCharacter();
        _characterLoaded = false;
        _trackReady = false;
        FailLoad("Unable to load theme " + (_isTutorial ? std::string("of the tutorial") : ProfileTheme()) + ".");
        return false;
    }
    _currentTheme = theme;
    _currentZone = 0;
    m_CurrentZoneDistance = 0.0f;
    ShowTheme(*theme);
    return true;
}

void TrackManager::ShowTheme(const ThemeData& theme) {
    if (skyMeshFilter && theme.skyMesh) {
        skyMeshFilter->SetMesh(*theme.skyMesh);
    }
    engine::RenderSettings::SetFogColor(theme.fogColor);
    engine::RenderSettings::SetFog(true);
}

// Resets what belongs to one run. The theme must already be applied, since the coin pool is built
// from its prefab.
void TrackManager::StartFirstAttempt() {
    // End switches this object off, so a further run has to switch it on again.
    GetSceneObject().SetActive(true);
    if (characterController) {
        characterController->SetActive(true);
    }
    if (CharacterInputController* controller = Controller()) {
        controller->m_Coins = 0;
        controller->m_Premium = 0;
    }
    _acceleration = _initialAcceleration;
    SetSpeed(minSpeed);
    _score = 0;
    m_ScoreAccum = 0.0f;
    // The tutorial has no bare segments at the start: obstacles are placed from the first one on.
    m_SafeSegementLeft = _isTutorial ? 0 : _startingSafeSegments;
    MakeCoinPool();
    if (PlayerData* profile = PlayerData::instance()) {
        // Comes last, so the missions start from a score and coins that are already back at zero.
        profile->StartRunMissions(*this);
    }
}

void TrackManager::MakeCoinPool() {
    // The old pool goes first, taking the last run's spare coins with it.
    Coin::coinPool.reset();
    if (_currentTheme->collectiblePrefab == nullptr) {
        engine::Log::Warning("Unable to load collectable of theme " + _currentTheme->themeName + ".");
        return;
    }
    Coin::coinPool = std::make_unique<Pooler>(_currentTheme->collectiblePrefab, k_StartingCoinPoolSize);
}

// The common end of each fatal load error: the message is logged and reported, and the flag is set
// before the event so that listeners already see it.
void TrackManager::FailLoad(const std::string& message) {
    engine::Log::Error(message);
    engine::Application::ReportFault(message);
    _loadFailed = true;
    LoadFailed.Invoke();
}

void TrackManager::ReleaseCharacter() {
    if (m_CharacterHandle.IsValid()) {
        engine::Addressables::Release(m_CharacterHandle);
    }
    // Replaced after the release, so that End does not release the same handle again when
    // ApplyTheme has already done so.
    m_CharacterHandle = engine::AddressableHandle();
    m_Character.Reset();
}

// The seed fills the upper 32 bits and the run the lower: seed 1 and run 2 make
// 0x0000000100000002. Both go through an unsigned type first, because sign extension of a negative
// run would overwrite the seed half. After the cut to 32 bits two pairs may still share a result.
std::int32_t TrackManager::RunSeed(std::int32_t sessionSeed, std::int32_t run) {
    // A 64-bit mixing finalizer (splitmix64) over (seed, run): a bijection, so distinct pairs
    // stay distinct before the cut to 32 bits.
    std::uint64_t x =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(sessionSeed)) << 32U) | static_cast<std::uint32_t>(run);
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
    x ^= x >> 31U;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x & 0xFFFFFFFFU));
}

// With a configured seed the runs of a session are numbered from 0, so the same setting gives the
// same series of tracks. A changed setting restarts the numbering, and without one the clock
// decides.
std::int32_t TrackManager::NextRunSeed() {
    if (!engine::Settings::Has("seed")) {
        return SeedFromClock();
    }
    const std::int32_t seed = engine::Settings::GetInt("seed");
    if (s_SessionSeed != seed) {
        s_SessionSeed = seed;
        s_SessionRuns = 0;
    }
    return RunSeed(seed, s_SessionRuns++);
}

std::int32_t TrackManager::SeedFromClock() {
    // Ticks of 100 ns since the first day of year 1, local time; the low 32 bits.
    constexpr std::int64_t kTicksToUnixEpoch = 621355968000000000;
    auto sinceEpoch = engine::Time::LocalNow().time_since_epoch();
    std::int64_t ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100 + kTicksToUnixEpoch;
    // The low 32 bits of a 100 ns counter repeat after about 429 seconds, so equal seeds at
    // different times are possible. The cast to unsigned comes first to keep the bit pattern.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks & 0xFFFFFFFF));
}

// Holds the runner until the count-down is over on the first attempt, and goes straight on after a
// second chance. Both ways end in the same start of controller and track.
engine::Task<void> TrackManager::WaitToStart() {
    if (_attempts == 0) {
        _multiplier = 1;
        if (Character* character = m_Character.Get(); character != nullptr && character->animator) {
            character->animator->Play(s_StartHash);
        }
        if (_pursuer) {
            _pursuer->WarmUp();
        }
        // Set before the screen is opened: if the callback came at once, setting the flag
        // afterwards would leave the loop below waiting forever.
        _waitingInitialInitialCountdown = true;
        // The callback holds a reference rather than this, as the count-down screen may finish
        // after the manager is destroyed.
        engine::Ref<TrackManager> self = this;
        CountDownScreen::OpenScene([self] {
            if (TrackManager* track = self.Get()) {
                track->CountDownEnded();
            }
        });
        // Checked once per frame; yielding lets Update go on laying segments in the meantime.
        while (_waitingInitialInitialCountdown) {
            co_await engine::NextFrame();
        }
        StartPursuit();
    } else {
        ResumeAfterSecondChance();
    }
    _hasStarted = true;
    if (CharacterInputController* controller = Controller()) {
        controller->StartRunning();
        controller->StartMoving();
    }
    _isMoving = true;
}

void TrackManager::StartPursuit() {
    CharacterInputController* controller = Controller();
    if (!_pursuer || controller == nullptr) {
        return;
    }
    // Without a balance of its own the count-down ends with the lives the run started with.
    std::int32_t startingLife = _runBalance ? _runBalance->StartingLife() : controller->LifeController.CurrentLife();
    // With a single life the next hit is already the last, so the pursuer starts in that state;
    // from two lives on it begins normally.
    if (startingLife < 2) {
        _pursuer->LastHit();
    } else {
        _pursuer->Begin();
    }
}

void TrackManager::ResumeAfterSecondChance() {
    CharacterInputController* controller = Controller();
    if (controller == nullptr) {
        return;
    }
    if (CharacterCollider* collider = controller->characterCollider.Get()) {
        // The runner continues at the spot of the hit, so a short invincibility keeps the same
        // obstacle from ending the run again at once.
        collider->SetInvincible(kSecondChanceInvincibility);
    }
    if (_pursuer) {
        _pursuer->SecondWind(controller->LifeController.CurrentLife());
    }
}

// --- Tear-down -------------------------------------------------------------------------------

void TrackManager::End() {
    // Releases the segments ahead and those already passed. Only the former lower the count, since
    // PassSegmentIfDone has counted out the others; an empty reference is counted out too, because
    // its place was taken when it was spawned.
    for (const engine::Ref<TrackSegment>& segment : m_Segments) {
        if (TrackSegment* live = segment.Get()) {
            ReleaseSegment(*live);
        }
        _spawnedSegments -= 1;
    }
    for (const engine::Ref<TrackSegment>& segment : m_PastSegments) {
        if (TrackSegment* past = segment.Get()) {
            ReleaseSegment(*past);
        }
    }
    m_Segments.clear();
    m_PastSegments.clear();
    // Looked up once and used throughout: the controller sits on the runner object, which is only
    // switched off here and not destroyed.
    CharacterInputController* controller = Controller();
    if (controller != nullptr) {
        controller->End();
    }
    GetSceneObject().SetActive(false);
    ReleaseCharacter();
    if (controller != nullptr) {
        controller->LifeController.End();
        controller->character.Reset();
    }
    if (engine::Camera* camera = engine::Camera::Main()) {
        // Detached before the runner is moved and switched off below; as its child the camera
        // would go along with both.
        camera->GetTransform().SetParent(nullptr, true);
        camera->GetTransform().SetPosition(m_CameraOriginalPos);
    }
    if (characterController) {
        // The menu's camera follows the runner's lane camera: both go back to where the menu
        // first had them, so the menu frames its character as it did before the run.
        characterController->GetTransform().SetPosition(m_CharacterOriginalPos);
        if (controller != nullptr && controller->_camera) {
            // Lane 1 is the middle one, as in LanePoint.
            controller->_camera->ChangeLane(1);
        }
        characterController->SetActive(false);
    }
    DestroyClouds();
    _characterLoaded = false;
    _trackSegmentsLoaded = false;
    _trackReady = false;
}

void TrackManager::DestroyClouds() {
    if (!parallaxRoot) {
        return;
    }
    for (engine::Transform* cloud : parallaxRoot->Children()) {
        engine::Destroy(cloud->GetSceneObject());
        // Counted down per cloud, so the next run fills the sky from an empty count.
        _parallaxRootChildren -= 1;
    }
}

// Turns the tutorial into a normal run without a restart. Segments already laid stay, while later
// ones come from the profile's theme and count towards the normal target. If that theme is
// missing, the run continues with the tutorial's theme.
void TrackManager::FinishTutorial() {
    _isTutorial = false;
    std::shared_ptr<ThemeData> theme = ThemeDatabase::GetThemeData(ProfileTheme());
    if (theme == nullptr) {
        engine::Log::Warning("Unable to load theme " + ProfileTheme() + ".");
        return;
    }
    _currentTheme = theme;
    _currentZone = 0;
    m_CurrentZoneDistance = 0.0f;
    ShowTheme(*theme);
}

void TrackManager::RegisterType() {
    using engine::TypeBuilder;
    // The strings are the names under which the fields are registered, independent of the member
    // names. Renaming a member leaves its string as it was, and changing a string changes the
    // registered name.
    TypeBuilder<TrackManager>("TrackManager")
        .Field("_segmentRemovalDistance", &TrackManager::_segmentRemovalDistance)
        .Field("_runBalance", &TrackManager::_runBalance)
        .Field("characterController", &TrackManager::characterController)
        .Field("minSpeed", &TrackManager::minSpeed)
        .Field("maxSpeed", &TrackManager::maxSpeed)
        .Field("speedStep", &TrackManager::speedStep)
        .Field("_speedPenalty", &TrackManager::_speedPenalty)
        .Field("laneOffset", &TrackManager::laneOffset)
        .Field("invincible", &TrackManager::invincible)
        .Field("_initialAcceleration", &TrackManager::_initialAcceleration)
        .Field("_jerk", &TrackManager::_jerk)
        .Field("_maxAcceleration", &TrackManager::_maxAcceleration)
        .Field("_minimumSpeedInAnimator", &TrackManager::_minimumSpeedInAnimator)
        .Field("_maximumSpeedInAnimator", &TrackManager::_maximumSpeedInAnimator)
        .Field("_pursuer", &TrackManager::_pursuer)
        .Field("skyMeshFilter", &TrackManager::skyMeshFilter)
        .Field("parallaxRoot", &TrackManager::parallaxRoot)
        .Field("parallaxRatio", &TrackManager::parallaxRatio)
        .Field("tutorialThemeData", &TrackManager::tutorialThemeData)
        .Field("_numberOfTutorialSegments", &TrackManager::_numberOfTutorialSegments)
        .Field("_desiredSegmentCount", &TrackManager::_desiredSegmentCount)
        .Field("spawnCheckRadius", &TrackManager::spawnCheckRadius)
        .Field("_startingSafeSegments", &TrackManager::_startingSafeSegments);
}

}  // namespace game
