#pragma once
// TrackManager: the heart of a run, one per game scene. It loads the chosen character,
// picks the theme, keeps a few segments ahead of the runner (placing their obstacles and
// pickups) and the passed ones until they are far enough behind, moves the runner along
// the current segment, turns distance into score, ramps the speed up and derives the
// multiplier from it, raises the player's rank, feeds the missions, and shifts the world
// back toward the origin so coordinates never grow with the distance run.
//
// Its object stays inactive until a run start activates it: the per-frame step needs the
// run's theme. Begin, WaitToStart and the generation routines are routines of this
// component, so deactivating its object (End does) stops every one of them.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"  // StringToHash
#include "engine/assets/AddressableHandle.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "game/runner/themes/ThemeData.h"
#include "game/runner/track/ModifierChain.h"

namespace game {

class Character;
class CharacterInputController;
class Pursuer;
class RunBalance;
class TrackSegment;

class TrackManager : public engine::Component {
public:
    using MultiplierModifier = ModifierChain::Modifier;
    enum class PickupResult { Placed, NotPlaced, Failed };

    static constexpr float k_FloatingOriginThreshold = 10000.0f;  // a squared distance
    static constexpr float k_StartingSegmentDistance = 2.0f;
    static constexpr int k_StartingCoinPoolSize = 256;
    static constexpr int s_StartHash = engine::Animator::StringToHash("Start");
    // The free-lane test takes in the obstacle layer only.
    static constexpr int k_ObstacleLayerMask = 1 << 9;
    static constexpr float k_CollectibleSpacing = 5.5f;

    static TrackManager* Instance() { return s_Instance.Get(); }

    // The power-up and premium chances of a segment, from the seconds of movement since the
    // last such pickup.
    static float PowerupChance(float timeSincePowerup);
    static float PremiumChance(float timeSinceLastPremium);

    ModifierChain modifyMultiply;
    float _segmentRemovalDistance = -30.0f;
    std::shared_ptr<game::RunBalance> _runBalance;
    // The runner's object, with its controller: the track moves it along the segments.
    engine::Ref<engine::SceneObject> characterController;
    float minSpeed = 5.0f;
    float maxSpeed = 10.0f;
    std::int32_t speedStep = 4;
    float _speedPenalty = 0.85f;
    float laneOffset = 1.0f;
    bool invincible = false;
    float _initialAcceleration = 0.2f;
    float _jerk = 0.0f;
    float _maxAcceleration = 0.2f;
    float _minimumSpeedInAnimator = 0.7f;
    float _maximumSpeedInAnimator = 1.5f;
    engine::Ref<Pursuer> _pursuer;
    engine::Ref<engine::MeshRenderer> skyMeshFilter;
    engine::Ref<engine::Transform> parallaxRoot;
    float parallaxRatio = 0.5f;
    std::shared_ptr<ThemeData> tutorialThemeData;
    std::int32_t _numberOfTutorialSegments = 5;
    std::int32_t _desiredSegmentCount = 5;
    float spawnCheckRadius = 1.0f;
    engine::Event<TrackSegment&> NewSegmentCreated;
    engine::Event<TrackSegment&> CurrentSegmentChanged;
    engine::Event<> MultiplierUp;
    engine::Event<> MultiplierDown;
    // Raised when a run start cannot finish (no character, no theme): the run will not load.
    engine::Event<> LoadFailed;

    // Run start; started by the run state as a routine of its own component.
    engine::Task<void> Begin();
    // Count-down and release; started by Begin.
    engine::Task<void> WaitToStart();
    void End();
    void StartMove(bool isRestart = true);
    void StopMove() { _isMoving = false; }
    void Pause();
    void Resume(bool wasMoving);
    void SpeedPenalty() { SetSpeed(Speed() * _speedPenalty); }
    void AddScore(std::int32_t amount) { _score += amount * _multiplier; }
    void ChangeZone();
    void FinishTutorial();
    void CountDownEnded() { _waitingInitialInitialCountdown = false; }

    const std::shared_ptr<game::RunBalance>& RunBalance() const { return _runBalance; }
    float Speed() const { return _speed; }
    void SetSpeed(float value);
    float SpeedRatio() const { return (Speed() - minSpeed) / (maxSpeed - minSpeed); }
    // -1: each first attempt seeds the generator itself (see RunSeed).
    std::int32_t TrackSeed() const { return _trackSeed; }
    void SetTrackSeed(std::int32_t seed) { _trackSeed = seed; }
    // The seed of run `run` (0 for the first since the "seed" setting took its value) of a
    // session seeded with `sessionSeed`: spread over all 32 bits, so no two nearby seeds or runs
    // share a track, as seed + run would (seed 1's second run being seed 2's first).
    static std::int32_t RunSeed(std::int32_t sessionSeed, std::int32_t run);
    bool WaitingInitialCountDown() const { return _waitingInitialInitialCountdown; }
    std::int32_t Score() const { return _score; }
    void SetScore(std::int32_t score) { _score = score; }
    std::int32_t Multiplier() const { return _multiplier; }
    void SetMultiplier(std::int32_t multiplier) { _multiplier = multiplier; }
    float CurrentSegmentDistance() const { return _currentSegmentDistance; }
    float WorldDistance() const { return _worldDistance; }
    std::int32_t CurrentZone() const { return _currentZone; }
    const std::shared_ptr<ThemeData>& CurrentTheme() const { return _currentTheme; }
    bool IsMoving() const { return _isMoving; }
    std::int32_t Attempts() const { return _attempts; }
    void SetAttempts(std::int32_t attempts) { _attempts = attempts; }
    bool IsTutorial() const { return _isTutorial; }
    void SetIsTutorial(bool tutorial) { _isTutorial = tutorial; }
    bool IsLoaded() const { return _isLoaded; }
    bool HasLoadFailed() const { return _loadFailed; }
    bool FirstObstacle() const { return _firstObstacle; }
    void SetFirstObstacle(bool first) { _firstObstacle = first; }
    bool TrackReady() const { return _trackReady; }
    bool HasStarted() const { return _hasStarted; }
    const std::vector<engine::Ref<TrackSegment>>& Segments() const { return m_Segments; }
    TrackSegment* CurrentSegment() const;
    // The loaded character; null before it loads and after End.
    Character* CharacterInstance() const { return m_Character.Get(); }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class TrackManagerTest;

    CharacterInputController* Controller() const;

    // Run start.
    void PrepareFirstAttempt();
    engine::Task<bool> LoadCharacter();
    void SetUpCharacter();
    bool ApplyTheme(const std::shared_ptr<ThemeData>& theme);
    void ShowTheme(const ThemeData& theme);
    void StartFirstAttempt();
    void MakeCoinPool();
    void FailLoad(const std::string& message);
    void FailSegments(const std::string& message);
    void ReleaseCharacter();
    void StartPursuit();
    void ResumeAfterSecondChance();
    void DestroyClouds();
    static std::string ProfileTheme();
    static std::int32_t SeedFromClock();
    // The "seed" setting, when there is one, fixes every run of the session; else the clock.
    static std::int32_t NextRunSeed();

    // The per-frame step.
    void SpawnMissingSegments();
    void SpawnClouds();
    bool SpawnCloud(const ThemeData& theme);
    void Move(float deltaTime);
    bool PassSegmentIfDone();
    void FollowWithClouds(engine::Vector3 point, engine::Vector3 runnerBefore);
    void ShiftToOrigin(engine::Vector3 point);
    void DropFarClouds(engine::Vector3 point);
    void RecycleFarSegments(engine::Vector3 point);
    void Accelerate(float deltaTime);
    void UpdateMultiplier();
    void RaiseRank();

    // Generation.
    engine::Task<void> SpawnNewSegment();
    void PlaceSegment(TrackSegment& segment);
    engine::Task<void> SpawnObstacle(engine::Ref<TrackSegment> segment);
    engine::Task<void> SpawnFromAssetReference(std::string reference, engine::Ref<TrackSegment> segment,
                                               std::size_t posIndex);
    engine::Task<void> SpawnCoinAndPowerup(engine::Ref<TrackSegment> segment);
    int FindFreeLane(int lane, engine::Vector3 point, engine::Quaternion rotation) const;
    engine::Vector3 LanePoint(int lane, engine::Vector3 point, engine::Quaternion rotation) const;
    // The power-up pickup at a collectible point: draws a template of the power-up
    // catalogue and places it under the segment.
    engine::Task<PickupResult> SpawnPowerup(engine::Ref<TrackSegment> segment, engine::Vector3 position,
                                            engine::Quaternion rotation);
    engine::Task<PickupResult> SpawnPremium(engine::Ref<TrackSegment> segment, engine::Vector3 position,
                                            engine::Quaternion rotation);
    // Builds the pickup at `address` and parents it under the segment, if the segment still
    // exists when the load lands; `what` names it in the failure warning.
    static engine::Task<PickupResult> PlacePickup(std::string address, std::string what,
                                                  engine::Ref<TrackSegment> segment, engine::Vector3 position,
                                                  engine::Quaternion rotation);
    void SpawnCoin(TrackSegment& segment, engine::Vector3 position, engine::Quaternion rotation);

    static inline engine::Ref<TrackManager> s_Instance;

    std::int32_t _trackSeed = -1;
    // The session seed the runs were counted for, and the runs that took their seed from it;
    // another seed starts the count again.
    static inline std::optional<std::int32_t> s_SessionSeed;
    static inline std::int32_t s_SessionRuns = 0;
    bool _waitingInitialInitialCountdown = false;
    std::int32_t _score = 0;
    std::int32_t _multiplier = 0;
    float _currentSegmentDistance = 0.0f;
    float _worldDistance = 0.0f;
    std::int32_t _currentZone = 0;
    std::shared_ptr<ThemeData> _currentTheme;
    bool _isMoving = false;
    std::int32_t _attempts = 0;
    bool _isTutorial = false;
    bool _isLoaded = false;
    bool _loadFailed = false;
    bool _firstObstacle = false;
    float m_TimeSincePowerup = 0.0f;
    float m_TimeSinceLastPremium = 0.0f;
    std::vector<engine::Ref<TrackSegment>> m_Segments;
    std::vector<engine::Ref<TrackSegment>> m_PastSegments;
    // Segment addresses that could not be loaded into a usable segment; never tried again.
    std::set<std::string> m_UnreadableSegments;
    std::string m_LastSegmentFailure;
    std::int32_t m_SafeSegementLeft = 0;
    float m_CurrentZoneDistance = 0.0f;
    std::int32_t m_PreviousSegment = -1;
    float m_ScoreAccum = 0.0f;
    engine::Vector3 m_CameraOriginalPos;
    engine::Vector3 m_CharacterOriginalPos;
    float _speed = 0.0f;
    float _acceleration = 0.0f;
    std::int32_t _startingSafeSegments = 2;
    bool _characterLoaded = false;
    bool _trackSegmentsLoaded = false;
    bool _trackReady = false;
    bool _hasStarted = false;
    std::int32_t _parallaxRootChildren = 0;
    std::int32_t _spawnedSegments = 0;
    engine::Vector3 _offScreenSpawnPos{-100.0f, -100.0f, -100.0f};
    engine::Ref<Character> m_Character;
    engine::AddressableHandle m_CharacterHandle;
    engine::EventId m_RegeneratedId = 0;
    engine::EventId m_LastLifeId = 0;
    engine::EventId m_NoLifeId = 0;
};

}  // namespace game
