/*
 * Fills the type registry with the classes that scene and asset documents may name, so that a
 * loader can turn such a name into an object. The work is a flat run of static RegisterType calls,
 * mixed with a few functions that register a whole group. Control goes through the libraries first
 * and the game last, because a class that inherits fields refers to its base's registration. The
 * registry is the shared state: the code here writes to it and reads nothing back, so the calls
 * have to be made before the first document is loaded.
 */
#include "game/GameTypes.h"

#include "account/AccountTypes.h"
#include "account/game/AccountConnectionView.h"
#include "account/game/AuthenticationController.h"
#include "account/game/RegistrationView.h"
#include "account/game/SignInView.h"
#include "ads/AdsTypes.h"
#include "ads/game/AdsGameTypes.h"
#include "billing/BillingTypes.h"
#include "billing/game/IAPProductsManager.h"
#include "billing/game/InAppAnalyticsProvider.h"
#include "billing/game/InAppPurchaseConsumerProvider.h"
#include "engine/core/EngineTypes.h"
#include "foundation/FoundationTypes.h"
#include "game/flow/AState.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/startup/AdvertisementConsentScreen.h"
#include "game/flow/startup/EntryPointSceneLoader.h"
#include "game/flow/startup/InitSteps.h"
#include "game/flow/startup/InitializationManager.h"
#include "game/flow/startup/IntroController.h"
#include "game/flow/startup/LegalWizard.h"
#include "game/flow/startup/StartButton.h"
#include "game/flow/startup/TermsScreen.h"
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
#include "game/ui/AdsForMission.h"
#include "game/ui/BlurImage.h"
#include "game/ui/CountDownScreen.h"
#include "game/ui/DataDeleteConfirmation.h"
#include "game/ui/GameErrorPopup.h"
#include "game/ui/InputFieldWithError.h"
#include "game/ui/InternetErrorPopup.h"
#include "game/ui/LayoutWidgets.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MetaScreenTypes.h"
#include "game/ui/MissionEntry.h"
#include "game/ui/MissionUI.h"
#include "game/ui/PowerupIcon.h"
#include "game/ui/PurchaseFailurePopup.h"
#include "game/ui/PurchaseSuccessPopup.h"
#include "game/ui/QuitGamePopup.h"
#include "game/ui/RectSafeAreaAdjustment.h"
#include "game/ui/SettingScreen.h"
#include "game/ui/TabButton.h"
#include "game/ui/TabsController.h"
#include "game/ui/TextLinkCallbacks.h"
#include "game/ui/TweenAnimation.h"
#include "game/ui/TweenButton.h"
#include "game/ui/TweenToggle.h"
#include "game/ui/WizardController.h"
#include "game/ui/shop/BoosterCell.h"
#include "game/ui/shop/BoosterSelector.h"
#include "game/ui/shop/IAPShopCardView.h"
#include "game/ui/shop/IAPShopView.h"
#include "game/ui/shop/ShopCharacterList.h"
#include "game/ui/shop/ShopItemList.h"
#include "game/ui/shop/ShopItemListItem.h"
#include "game/ui/shop/ShopList.h"
#include "game/ui/shop/ShopUI.h"
#include "services/audio/AudioTypes.h"
#include "services/audio/game/AssignOutputChannel.h"
#include "services/audio/game/AudioEffectTrigger.h"
#include "services/audio/game/ButtonAudioTrigger.h"
#include "services/audio/game/ColliderEnterAudioTrigger.h"
#include "services/audio/game/CountdownSound.h"
#include "services/audio/game/MusicPlayer.h"
#include "services/audio/game/TweenButtonAudioTrigger.h"
#include "services/localization/LocalizationTypes.h"
#include "services/localization/game/LocalizationKey.h"
#include "services/localization/game/LocalizationSystem.h"
#include "services/localization/game/LocalizeTextLabel.h"

namespace game {

void RegisterGameTypes() {
    AccountConnectionView::RegisterType();
    AuthenticationController::RegisterType();
    RegistrationView::RegisterType();
    SignInView::RegisterType();
    // Enters a group of its own. It runs before AState and the rest of the list, so a type added
    // to that group cannot take its base from the classes registered below.
    RegisterAdsGameTypes();
    // AState has pure virtual methods, so no object of AState itself can exist; the entry is there
    // for its name and its link to foundation::BackKeyListener. That base makes the foundation's
    // registration a precondition of this line. The manager pointer is not a registered field:
    // GameManager sets it while it registers its states.
    AState::RegisterType();
    // Documents can fill two fields through this entry, the state list and the consumable
    // catalogue. GameManager reads both in OnEnable, so they have to be set before the component
    // is enabled.
    GameManager::RegisterType();
    LevelLoader::RegisterType();

    RunBalance::RegisterType();
    Pursuer::RegisterType();

    MusicPlayer::RegisterType();
    AssignOutputChannel::RegisterType();
    CountdownSound::RegisterType();
    // Keep AAudioTrigger ahead of the triggers that follow: one that inherits fields from it needs
    // this entry first.
    AAudioTrigger::RegisterType();
    AudioEffectTrigger::RegisterType();
    ButtonAudioTrigger::RegisterType();
    TweenButtonAudioTrigger::RegisterType();
    ColliderEnterAudioTrigger::RegisterType();

    CharacterAccessories::RegisterType();
    Character::RegisterType();
    RandomAnimation::RegisterType();
    RestartRunning::RegisterType();
    Coin::RegisterType();
    CharacterCollider::RegisterType();
    CharacterInputController::RegisterType();

    Consumable::RegisterType();
    CoinMagnet::RegisterType();
    Coins2Multiplier::RegisterType();
    Fly::RegisterType();
    Invincibility::RegisterType();
    Score2Multiplier::RegisterType();
    SuperJump::RegisterType();
    // The type behind GameManager's m_ConsumableDatabase. OnEnable calls Load on the catalogue set
    // from scene data, and skips the load when the pointer is null.
    ConsumableDatabase::RegisterType();
    ConsumableIcon::RegisterType();

    LocalizationKey::RegisterType();
    LocalizationSystem::RegisterType();
    LocalizeTextLabel::RegisterType();

    TweenAnimation::RegisterType();
    TweenButton::RegisterType();
    TweenToggle::RegisterType();
    TabButton::RegisterType();
    TabsController::RegisterType();
    LoadingScreen::RegisterType();
    QuitGamePopup::RegisterType();
    InputFieldWithError::RegisterType();
    InternetErrorPopup::RegisterType();
    AuthInitStep::RegisterType();
    BillingInitStep::RegisterType();
    FirebaseInitStep::RegisterType();
    IdfaPermissionInitStep::RegisterType();
    PlayerDataInitStep::RegisterType();
    InitializationManager::RegisterType();
    IntroController::RegisterType();
    EntryPointSceneLoader::RegisterType();
    StartButton::RegisterType();
    CountDownScreen::RegisterType();
    GameErrorPopup::RegisterType();
    MissionEntry::RegisterType();
    AdsForMission::RegisterType();
    MissionUI::RegisterType();
    PowerupIcon::RegisterType();
    DataDeleteConfirmation::RegisterType();
    SettingScreen::RegisterType();
    MainMenu::RegisterType();
    RectSafeAreaAdjustment::RegisterType();
    BlurImage::RegisterType();
    DragabbleUI::RegisterType();
    OpenURL::RegisterType();
    EmptyGraphic::RegisterType();
    WizardController::RegisterType();
    TermsScreen::RegisterType();
    AdvertisementConsentScreen::RegisterType();
    LegalWizard::RegisterType();
    TextLinkCallbacks::RegisterType();
    PurchaseFailurePopup::RegisterType();
    PurchaseSuccessPopup::RegisterType();
    ShopItemListItem::RegisterType();
    ShopList::RegisterType();
    ShopCharacterList::RegisterType();
    ShopItemList::RegisterType();
    IAPShopCardView::RegisterType();
    IAPShopView::RegisterType();
    ShopUI::RegisterType();
    BoosterCell::RegisterType();
    BoosterSelector::RegisterType();

    ThemeZone::RegisterType();
    ThemeData::RegisterType();

    TrackSegment::RegisterType();
    TrackManager::RegisterType();

    Obstacle::RegisterType();
    AllLaneObstacle::RegisterType();
    SimpleBarricade::RegisterType();
    Missile::RegisterType();
    PatrollingObstacle::RegisterType();

    // The names registered here serve the documents that build the states. At run time GameManager
    // looks a state up by the text its GetName returns, so the two names are separate and changing
    // one does not change the other.
    GameState::RegisterType();
    TutorialState::RegisterType();
    LoadoutState::RegisterType();
    GameOverState::RegisterType();

    CharacterCamera::RegisterType();
    CharacterCameraAnchor::RegisterType();
    LockCameraOnPlane::RegisterType();
    WorldCurvature::RegisterType();
    DayNight::RegisterType();
    DayNightConfigToolSettings::RegisterType();
    CharacterFX::RegisterType();
    CurrencieRotation::RegisterType();
    PlayAnimatorOnTrigger::RegisterType();
    CoinMultipliedBehavior::RegisterType();
    WaitAndStopEmit::RegisterType();

    IAPProduct::RegisterType();
    IAPProductsManager::RegisterType();
    InAppPurchaseConsumerProvider::RegisterType();
    InAppAnalyticsProvider::RegisterType();
    // Another group with its own list. It runs last, so its types may use the classes registered
    // above as bases.
    RegisterMetaScreenTypes();
}

// The order counts. AState shows why: it inherits from foundation::BackKeyListener, so the
// foundation has to be registered before RegisterGameTypes reaches AState. Neither function
// remembers that it ran, so a second call repeats every registration.
void RegisterAllGameTypes() {
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    localization::RegisterLocalizationTypes();
    audio::RegisterAudioTypes();
    account::RegisterAccountTypes();
    billing::RegisterBillingTypes();
    ads::RegisterAdsTypes();
    RegisterGameTypes();
}

}  // namespace game
