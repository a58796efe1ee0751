#include "game/GameTypes.h"

#include "engine/types/TypeRegistry.h"
#include "game/flow/AState.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/states/GameOverState.h"
#include "game/flow/states/GameState.h"
#include "game/flow/states/LoadoutState.h"
#include "game/flow/states/TutorialState.h"
#include "game/runner/cameras/CharacterCamera.h"
#include "game/runner/cameras/CharacterCameraAnchor.h"
#include "game/runner/cameras/CharacterFX.h"
#include "game/runner/cameras/CoinMultipliedBehavior.h"
#include "game/runner/cameras/CurrencieRotation.h"
#include "game/runner/cameras/DayNight.h"
#include "game/runner/cameras/DayNightConfigToolSettings.h"
#include "game/runner/cameras/LockCameraOnPlane.h"
#include "game/runner/cameras/PlayAnimatorOnTrigger.h"
#include "game/runner/cameras/WaitAndStopEmit.h"
#include "game/runner/cameras/WorldCurvature.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterAccessories.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/character/Coin.h"
#include "game/runner/character/RandomAnimation.h"
#include "game/runner/character/RestartRunning.h"
#include "game/runner/consumables/CoinMagnet.h"
#include "game/runner/consumables/Coins2Multiplier.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/consumables/ConsumableDatabase.h"
#include "game/runner/consumables/ConsumableIcon.h"
#include "game/runner/consumables/Fly.h"
#include "game/runner/consumables/Invincibility.h"
#include "game/runner/consumables/Score2Multiplier.h"
#include "game/runner/consumables/SuperJump.h"
#include "game/runner/lives/Pursuer.h"
#include "game/runner/lives/RunBalance.h"
#include "game/runner/obstacles/AllLaneObstacle.h"
#include "game/runner/obstacles/Missile.h"
#include "game/runner/obstacles/Obstacle.h"
#include "game/runner/obstacles/PatrollingObstacle.h"
#include "game/runner/obstacles/SimpleBarricade.h"
#include "game/runner/themes/ThemeData.h"
#include "game/runner/themes/ThemeZone.h"
#include "game/runner/track/TrackManager.h"
#include "game/runner/track/TrackSegment.h"
#include "game/ui/CountDownScreen.h"
#include "game/ui/InternetErrorPopup.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/QuitGamePopup.h"
#include "game/ui/TabButton.h"
#include "game/ui/TabsController.h"
#include "game/ui/TweenAnimation.h"
#include "game/ui/TweenButton.h"
#include "game/ui/TweenToggle.h"
#include "services/localization/game/LocalizationKey.h"
#include "services/localization/game/LocalizationSystem.h"
#include "services/localization/game/LocalizeTextLabel.h"

namespace game {

void RegisterGameTypes() {
    using engine::TypeBuilder;
    TypeBuilder<AState>("AState").Inherits<foundation::BackKeyListener>();
    TypeBuilder<GameManager>("GameManager")
        .Field("_states", &GameManager::_states)
        .Field("m_ConsumableDatabase", &GameManager::m_ConsumableDatabase);
    TypeBuilder<LevelLoader>("LevelLoader");
    TypeBuilder<RunBalance>("RunBalance")
        .Field("_metersToRegenerate", &RunBalance::_metersToRegenerate)
        .Field("_maxLives", &RunBalance::_maxLives)
        .Field("_startingLife", &RunBalance::_startingLife);
    TypeBuilder<CharacterAccessories>("CharacterAccessories")
        .Field("accessoryName", &CharacterAccessories::accessoryName)
        .Field("cost", &CharacterAccessories::cost)
        .Field("premiumCost", &CharacterAccessories::premiumCost)
        .Field("accessoryIcon", &CharacterAccessories::accessoryIcon);
    TypeBuilder<Character>("Character")
        .Field("characterName", &Character::characterName)
        .Field("cost", &Character::cost)
        .Field("premiumCost", &Character::premiumCost)
        .Field("accessories", &Character::accessories)
        .Field("animator", &Character::animator)
        .Field("icon", &Character::icon)
        .Field("powerUpEffect", &Character::powerUpEffect)
        .Field("powerUpdDuration", &Character::powerUpdDuration)
        .Field("powerUpCooldown", &Character::powerUpCooldown)
        .Field("jumpSound", &Character::jumpSound)
        .Field("hitSound", &Character::hitSound)
        .Field("deathSound", &Character::deathSound)
        .Field("Description", &Character::Description);
    TypeBuilder<RandomAnimation>("RandomAnimation")
        .Field("parameter", &RandomAnimation::parameter)
        .Field("count", &RandomAnimation::count);
    TypeBuilder<RestartRunning>("RestartRunning");
    TypeBuilder<Coin>("Coin").Field("isPremium", &Coin::isPremium);
    TypeBuilder<Consumable>("Consumable")
        .Field("_name", &Consumable::_name)
        .Field("_description", &Consumable::_description)
        .Field("duration", &Consumable::duration)
        .Field("icon", &Consumable::icon)
        .Field("activatedSound", &Consumable::activatedSound)
        .Field("ActivatedParticleReference", &Consumable::ActivatedParticleReference)
        .Field("_boneAttachment", &Consumable::_boneAttachment)
        .Field("canBeSpawned", &Consumable::canBeSpawned)
        .Field("_softCurrencyCost", &Consumable::_softCurrencyCost)
        .Field("_hardCurrencyCost", &Consumable::_hardCurrencyCost)
        .Field("_rewardedAd", &Consumable::_rewardedAd);
    TypeBuilder<CoinMagnet>("CoinMagnet").Inherits<Consumable>();
    TypeBuilder<Coins2Multiplier>("Coins2Multiplier").Inherits<Consumable>();
    TypeBuilder<Fly>("Fly")
        .Inherits<Consumable>()
        .Field("_heightOffset", &Fly::_heightOffset)
        .Field("_landingInvincibleDuration", &Fly::_landingInvincibleDuration);
    TypeBuilder<Invincibility>("Invincibility").Inherits<Consumable>();
    TypeBuilder<Score2Multiplier>("Score2Multiplier").Inherits<Consumable>();
    TypeBuilder<SuperJump>("SuperJump")
        .Inherits<Consumable>()
        .Field("_jumpLength", &SuperJump::_jumpLength)
        .Field("_jumpHeight", &SuperJump::_jumpHeight);
    TypeBuilder<ConsumableDatabase>("ConsumableDatabase").Field("consumbales", &ConsumableDatabase::consumbales);
    TypeBuilder<ConsumableIcon>("ConsumableIcon")
        .Field("numberTxt", &ConsumableIcon::numberTxt)
        .Field("iconImg", &ConsumableIcon::iconImg);
    TypeBuilder<CharacterCollider>("CharacterCollider")
        .Field("controller", &CharacterCollider::controller)
        .Field("_koVFX", &CharacterCollider::_koVFX)
        .Field("_koParticleParentPath", &CharacterCollider::_koParticleParentPath)
        .Field("_koParticleHitPeriod", &CharacterCollider::_koParticleHitPeriod)
        .Field("coinSound", &CharacterCollider::coinSound)
        .Field("premiumSound", &CharacterCollider::premiumSound)
        .Field("_hitObstacleSound", &CharacterCollider::_hitObstacleSound)
        .Field("_coinCollectPitchGain", &CharacterCollider::_coinCollectPitchGain)
        .Field("_coinCollectPitchLoss", &CharacterCollider::_coinCollectPitchLoss)
        .Field("_coinCollectMaxPitch", &CharacterCollider::_coinCollectMaxPitch)
        .Field("_characterCamera", &CharacterCollider::_characterCamera);
    TypeBuilder<CharacterInputController>("CharacterInputController")
        .Field("trackManager", &CharacterInputController::trackManager)
        .Field("cameraAnchor", &CharacterInputController::cameraAnchor)
        .Field("character", &CharacterInputController::character)
        .Field("characterCollider", &CharacterInputController::characterCollider)
        .Field("blobShadow", &CharacterInputController::blobShadow)
        .Field("_rollAnimationClip", &CharacterInputController::_rollAnimationClip)
        .Field("laneChangeSpeed", &CharacterInputController::laneChangeSpeed)
        .Field("_laneChangeEase", &CharacterInputController::_laneChangeEase)
        .Field("_laneChangeClip", &CharacterInputController::_laneChangeClip)
        .Field("_laneChangeOvershoot", &CharacterInputController::_laneChangeOvershoot)
        .Field("_changeLaneSound", &CharacterInputController::_changeLaneSound)
        .Field("jumpLength", &CharacterInputController::jumpLength)
        .Field("jumpHeight", &CharacterInputController::jumpHeight)
        .Field("jumpCurve", &CharacterInputController::jumpCurve)
        .Field("jumpHeightTotalControl", &CharacterInputController::jumpHeightTotalControl)
        .Field("slideLength", &CharacterInputController::slideLength)
        .Field("slideSound", &CharacterInputController::slideSound)
        .Field("_superJumpSound", &CharacterInputController::_superJumpSound)
        .Field("powerUpUseSound", &CharacterInputController::powerUpUseSound)
        .Field("powerupSource", &CharacterInputController::powerupSource)
        .Field("_superJumpVFX", &CharacterInputController::_superJumpVFX)
        .Field("_superJumpVFXPeriod", &CharacterInputController::_superJumpVFXPeriod)
        .Field("_cooldownFeedBack", &CharacterInputController::_cooldownFeedBack)
        .Field("_camera", &CharacterInputController::_camera);
    TypeBuilder<Pursuer>("Pursuer")
        .Field("_animator", &Pursuer::_animator)
        .Field("_character", &Pursuer::_character)
        .Field("laneChangeSpeed", &Pursuer::laneChangeSpeed);
    TypeBuilder<LocalizationKey>("LocalizationKey")
        .Field("_key", &LocalizationKey::_key)
        .Field("_fallback", &LocalizationKey::_fallback);
    TypeBuilder<LocalizationSystem>("LocalizationSystem");
    TypeBuilder<LocalizeTextLabel::LocalizationField>("LocalizationField")
        .Field("textField", &LocalizeTextLabel::LocalizationField::textField)
        .Field("_localizationKey", &LocalizeTextLabel::LocalizationField::_localizationKey)
        .Field("args", &LocalizeTextLabel::LocalizationField::args);
    TypeBuilder<LocalizeTextLabel>("LocalizeTextLabel")
        .Field("_localizationFields", &LocalizeTextLabel::_localizationFields);
    TypeBuilder<TweenAnimation>("TweenAnimation")
        .Method("Play", &TweenAnimation::Play)
        .Method("Rewind", &TweenAnimation::Rewind)
        .Field("animationType", &TweenAnimation::animationType)
        .Field("target", &TweenAnimation::target)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("endAlpha", &TweenAnimation::endAlpha)
        .Field("endColor", &TweenAnimation::endColor)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("unscaledTime", &TweenAnimation::unscaledTime);
    TypeBuilder<TweenButton>("TweenButton")
        .Field("_interactable", &TweenButton::_interactable)
        .Field("_stateAnimations", &TweenButton::_stateAnimations)
        .Field("onClick", &TweenButton::_onClickCalls);
    TypeBuilder<TweenToggle>("TweenToggle").Method("ToggleSelection", &TweenToggle::ToggleSelection);
    TypeBuilder<TabButton>("TabButton")
        .Field("_buttonId", &TabButton::_buttonId)
        .Field("_textField", &TabButton::_textField)
        .Field("_thumbField", &TabButton::_thumbField)
        .Field("_alertNotification", &TabButton::_alertNotification);
    TypeBuilder<TabsController>("TabsController")
        .Field("_tabButtonList", &TabsController::_tabButtonList)
        .Field("_allowUnselectAllTabs", &TabsController::_allowUnselectAllTabs)
        .Field("_generateTabIds", &TabsController::_generateTabIds);
    TypeBuilder<LoadingScreen>("LoadingScreen").Field("_loadingScreen", &LoadingScreen::_loadingScreen);
    TypeBuilder<QuitGamePopup>("QuitGamePopup")
        .Inherits<foundation::BackKeyListener>()
        .Method("ShowPopup", &QuitGamePopup::ShowPopup)
        .Method("HidePopup", &QuitGamePopup::HidePopup)
        .Field("_resumeButton", &QuitGamePopup::_resumeButton)
        .Field("_quitButton", &QuitGamePopup::_quitButton);
    TypeBuilder<InternetErrorPopup>("InternetErrorPopup")
        .Method("Retry", &InternetErrorPopup::Retry)
        .Field("_quitButton", &InternetErrorPopup::_quitButton)
        .Field("_waitingOverlay", &InternetErrorPopup::_waitingOverlay);
    TypeBuilder<CountDownScreen>("CountDownScreen")
        .Field("_textInitialScale", &CountDownScreen::_textInitialScale)
        .Field("_textFinalScale", &CountDownScreen::_textFinalScale)
        .Field("_countdownText", &CountDownScreen::_countdownText)
        .Field("_totalTimeInSeconds", &CountDownScreen::_totalTimeInSeconds)
        .Field("_audio", &CountDownScreen::_audio)
        .Field("_countDownClip", &CountDownScreen::_countDownClip)
        .Field("_goClip", &CountDownScreen::_goClip);
    TypeBuilder<ThemeZone>("ThemeZone").Field("length", &ThemeZone::length).Field("prefabList", &ThemeZone::prefabList);
    TypeBuilder<ThemeData>("ThemeData")
        .Field("themeName", &ThemeData::themeName)
        .Field("cost", &ThemeData::cost)
        .Field("premiumCost", &ThemeData::premiumCost)
        .Field("themeIcon", &ThemeData::themeIcon)
        .Field("zones", &ThemeData::zones)
        .Field("collectiblePrefab", &ThemeData::collectiblePrefab)
        .Field("premiumCollectible", &ThemeData::premiumCollectible)
        .Field("cloudPrefabs", &ThemeData::cloudPrefabs)
        .Field("cloudMinimumDistance", &ThemeData::cloudMinimumDistance)
        .Field("cloudSpread", &ThemeData::cloudSpread)
        .Field("cloudNumber", &ThemeData::cloudNumber)
        .Field("skyMesh", &ThemeData::skyMesh)
        .Field("UIGroundMesh", &ThemeData::UIGroundMesh)
        .Field("fogColor", &ThemeData::fogColor);
    TypeBuilder<TrackSegment>("TrackSegment")
        .Field("pathParent", &TrackSegment::pathParent)
        .Field("_supportsFlipping", &TrackSegment::_supportsFlipping)
        .Field("possibleObstacles", &TrackSegment::possibleObstacles)
        .Field("obstaclePositions", &TrackSegment::obstaclePositions);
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
    TypeBuilder<Obstacle>("Obstacle")
        .Field("_lightObstacle", &Obstacle::_lightObstacle)
        .Field("_jumpable", &Obstacle::_jumpable)
        .Field("_slidable", &Obstacle::_slidable)
        .Field("_dodgeable", &Obstacle::_dodgeable)
        .Field("impactedSound", &Obstacle::impactedSound);
    TypeBuilder<AllLaneObstacle>("AllLaneObstacle").Inherits<Obstacle>();
    TypeBuilder<SimpleBarricade>("SimpleBarricade").Inherits<Obstacle>();
    TypeBuilder<Missile>("Missile")
        .Inherits<Obstacle>()
        .Field("animator", &Missile::animator)
        .Field("movingSound", &Missile::movingSound);
    TypeBuilder<PatrollingObstacle>("PatrollingObstacle")
        .Inherits<Obstacle>()
        .Field("minTime", &PatrollingObstacle::minTime)
        .Field("maxTime", &PatrollingObstacle::maxTime)
        .Field("animator", &PatrollingObstacle::animator)
        .Field("patrollingSound", &PatrollingObstacle::patrollingSound);
    TypeBuilder<GameState>("GameState")
        .Inherits<AState>()
        .Method("Pause", static_cast<void (GameState::*)()>(&GameState::Pause))
        .Method("OnPauseMenuResumeClicked", &GameState::OnPauseMenuResumeClicked)
        .Method("QuitToLoadout", &GameState::QuitToLoadout)
        .Field("canvas", &GameState::canvas)
        .Field("trackManager", &GameState::trackManager)
        .Field("gameTheme", &GameState::gameTheme)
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
        .Field("PowerupIconPrefab", &GameState::PowerupIconPrefab)
        .Field("tutorialValidatedObstacles", &GameState::tutorialValidatedObstacles)
        .Field("sideSlideTuto", &GameState::sideSlideTuto)
        .Field("upSlideTuto", &GameState::upSlideTuto)
        .Field("downSlideTuto", &GameState::downSlideTuto)
        .Field("_pauseMenuQuitToLoadoutButton", &GameState::_pauseMenuQuitToLoadoutButton)
        .Field("_pauseMenuResumeButton", &GameState::_pauseMenuResumeButton);
    TypeBuilder<TutorialState>("TutorialState").Inherits<GameState>();
    TypeBuilder<LoadoutState>("LoadoutState")
        .Inherits<AState>()
        .Method("StartGame", &LoadoutState::StartGame)
        .Method("ChangeCharacter", &LoadoutState::ChangeCharacter)
        .Field("inventoryCanvas", &LoadoutState::inventoryCanvas)
        .Field("charSelect", &LoadoutState::charSelect)
        .Field("charPosition", &LoadoutState::charPosition)
        .Field("_softCurrencyDisplay", &LoadoutState::_softCurrencyDisplay)
        .Field("_hardCurrencyDisplay", &LoadoutState::_hardCurrencyDisplay)
        .Field("runButton", &LoadoutState::runButton)
        .Field("runButtonText", &LoadoutState::runButtonText)
        .Field("skyMeshFilter", &LoadoutState::skyMeshFilter)
        .Field("gradientUI", &LoadoutState::gradientUI)
        .Field("menuTheme", &LoadoutState::menuTheme)
        .Field("characterCamera", &LoadoutState::characterCamera)
        .Field("_quitGamePopup", &LoadoutState::_quitGamePopup);
    TypeBuilder<GameOverState>("GameOverState")
        .Inherits<AState>()
        .Method("GoToLoadout", &GameOverState::GoToLoadout)
        .Method("RunAgain", &GameOverState::RunAgain)
        .Method("ShowAdForSoftCurrency", &GameOverState::ShowAdForSoftCurrency)
        .Field("trackManager", &GameOverState::trackManager)
        .Field("canvas", &GameOverState::canvas)
        .Field("_runScore", &GameOverState::_runScore)
        .Field("_softCurrencyEarned", &GameOverState::_softCurrencyEarned)
        .Field("_hardCurrencyEarned", &GameOverState::_hardCurrencyEarned)
        .Field("_adRewardDisplay", &GameOverState::_adRewardDisplay)
        .Field("_homeButton", &GameOverState::_homeButton)
        .Field("_playButton", &GameOverState::_playButton)
        .Field("_adForSoftCurrencyButton", &GameOverState::_adForSoftCurrencyButton)
        .Field("_softCurrencyAdRewardConstant", &GameOverState::_softCurrencyAdRewardConstant)
        .Field("_softCurrencyAdRewardScoreFactor", &GameOverState::_softCurrencyAdRewardScoreFactor);
    TypeBuilder<CharacterCamera>("CharacterCamera")
        .Field("_centerCamera", &CharacterCamera::_centerCamera)
        .Field("_leftCamera", &CharacterCamera::_leftCamera)
        .Field("_rightCamera", &CharacterCamera::_rightCamera)
        .Field("_cameraShakePeriod", &CharacterCamera::_cameraShakePeriod)
        .Field("_cameraShakeIntensity", &CharacterCamera::_cameraShakeIntensity)
        .Field("_currentLane", &CharacterCamera::_currentLane);
    TypeBuilder<CharacterCameraAnchor>("CharacterCameraAnchor")
        .Field("_target", &CharacterCameraAnchor::_target)
        .Field("_positionY", &CharacterCameraAnchor::_positionY);
    TypeBuilder<LockCameraOnPlane>("LockCameraOnPlane")
        .Field("lockX", &LockCameraOnPlane::lockX)
        .Field("positionX", &LockCameraOnPlane::positionX)
        .Field("lockY", &LockCameraOnPlane::lockY)
        .Field("positionY", &LockCameraOnPlane::positionY)
        .Field("lockZ", &LockCameraOnPlane::lockZ)
        .Field("positionZ", &LockCameraOnPlane::positionZ);
    TypeBuilder<WorldCurvature::Wave>("WorldCurvature.Wave")
        .Field("Amplitude", &WorldCurvature::Wave::Amplitude)
        .Field("Frequency", &WorldCurvature::Wave::Frequency)
        .Field("Phase", &WorldCurvature::Wave::Phase);
    TypeBuilder<WorldCurvature>("WorldCurvature")
        .Field("_bias", &WorldCurvature::_bias)
        .Field("_movements", &WorldCurvature::_movements);
    TypeBuilder<DayNight>("DayNight")
        .Field("_transition", &DayNight::_transition)
        .Field("_ambientColor", &DayNight::_ambientColor)
        .Field("_fogColor", &DayNight::_fogColor);
    TypeBuilder<DayNightConfigToolSettings>("DayNightConfigToolSettings")
        .Field("_totalLength", &DayNightConfigToolSettings::_totalLength)
        .Field("_ambientColor", &DayNightConfigToolSettings::_ambientColor)
        .Field("_fogColor", &DayNightConfigToolSettings::_fogColor);
    TypeBuilder<CharacterFX>("CharacterFX")
        .Field("coinFx", &CharacterFX::coinFx)
        .Field("coinSpawnPoint", &CharacterFX::coinSpawnPoint)
        .Field("clip", &CharacterFX::clip)
        .Field("destroyDelay", &CharacterFX::destroyDelay);
    TypeBuilder<CurrencieRotation>("CurrencieRotation")
        .Field("speedRotation", &CurrencieRotation::speedRotation)
        .Field("offset", &CurrencieRotation::offset);
    TypeBuilder<PlayAnimatorOnTrigger>("PlayAnimatorOnTrigger").Field("animator", &PlayAnimatorOnTrigger::animator);
    TypeBuilder<CoinMultipliedBehavior>("CoinMultipliedBehavior")
        .Field("_animator", &CoinMultipliedBehavior::_animator);
    TypeBuilder<WaitAndStopEmit>("WaitAndStopEmit")
        .Method("SetEmit", &WaitAndStopEmit::SetEmit)
        .Field("_trailRenderer", &WaitAndStopEmit::_trailRenderer)
        .Field("_delay", &WaitAndStopEmit::_delay);
}

}  // namespace game
