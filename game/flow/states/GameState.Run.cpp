// The run state's per-frame work (death, power-ups, HUD), the game-over routine and the
// second-chance offer.

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/game/AwaitForAdCloseRewardedAdListener.h"
#include "ads/system/OQAdSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/tasks/Awaitables.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/GameState.h"
#include "game/flow/states/ProfileSaving.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/track/TrackManager.h"
#include "game/ui/PowerupIcon.h"
#include "game/ui/WaitingScreen.h"

namespace game {
namespace {

// Hashes of animator names, worked out at compile time. The first two are bool parameters set in
// HandleDeath; START_HASH is a state that SecondWind plays directly.
constexpr int s_DeadHash = engine::Animator::StringToHash("Dead");
constexpr int s_FatalHit = engine::Animator::StringToHash("FatalHit");
constexpr int START_HASH = engine::Animator::StringToHash("Start");

// The id is looked up on the first call and then kept, so nothing is asked of the shader system
// during static initialisation.
int BlinkingValueId() {
    static const int id = engine::Shader::PropertyToID("_BlinkingValue");
    return id;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

// Null when the controller has no character or the character has no animator; callers skip the
// animation then.
engine::Animator* AnimatorOf(const CharacterInputController& controller) {
    Character* character = controller.character.Get();
    return character != nullptr ? character->animator.Get() : nullptr;
}

// The consumable a template stands for, read from its dormant copy.
const Consumable* ConsumableOf(const std::shared_ptr<engine::Template>& source) {
    // A character without a power-up effect has a null template. The null returned for it makes
    // ShowCarried hide the button.
    if (source == nullptr) {
        return nullptr;
    }
    return engine::Addressables::Prototype(source).GetComponent<Consumable>();
}

}  // namespace

// The frame's order is death, power-ups, HUD texts, next rival, run hook. Once GameOverRoutine has
// set m_Finished, ticks return at the first test until StartGame clears it.
void GameState::Tick() {
    if (m_Finished || !trackManager || !trackManager->IsLoaded()) {
        return;
    }
    // The track ran out of segments it can load: the run cannot go on.
    if (trackManager->HasLoadFailed()) {
        // Set before leaving, so that a later tick cannot send the player back to the menu a
        // second time.
        m_Finished = true;
        ReturnToMenuAfterFailedLoad();
        return;
    }
    CharacterInputController* controller = Controller();
    // A death does not end the tick: the power-ups, the HUD and the hook still get this frame.
    if (controller != nullptr && controller->LifeController.CurrentLife() <= 0) {
        HandleDeath(*controller);
    }
    if (controller != nullptr) {
        TickPowerups(*controller);
    }
    UpdateHud(controller);
    UpdateNextChallenge();
    // Held here: the tutorial replaces itself while it ticks.
    std::shared_ptr<Modifier> hook = currentModifier;
    hook->OnRunTick(*this);
}

void GameState::HandleDeath(CharacterInputController& controller) {
    SetActive(pauseButton, false);
    controller.CleanConsumable();
    if (engine::Animator* animator = AnimatorOf(controller)) {
        animator->SetBool(s_DeadHash, true);
        if (controller.FatalHit) {
            animator->SetBool(s_FatalHit, true);
        }
    }
    if (CharacterCollider* collider = controller.characterCollider.Get()) {
        SetActive(collider->_koVFX, true);
    }
    StartRoutine(GameOverRoutine());
}

// Matches by the identity of the consumable, not by its type. The pointer returned points into
// m_PowerupIcons, so it must not be kept across an insertion or an erase.
GameState::PowerupIcon* GameState::FindIcon(const Consumable& consumable) {
    auto it = std::find_if(m_PowerupIcons.begin(), m_PowerupIcons.end(),
                           [&consumable](const PowerupIcon& icon) { return icon.linkedConsumable == &consumable; });
    return it != m_PowerupIcons.end() ? &*it : nullptr;
}

// Works in two passes: the first ticks every running power-up and gathers those no longer active,
// the second ends and destroys them. The runner's own list is thus not erased from while the ticks
// are under way.
void GameState::TickPowerups(CharacterInputController& controller) {
    std::vector<engine::Ref<Consumable>>& ended = m_EndedPowerups;
    ended.clear();
    m_TickedPowerups.assign(controller.consumables().begin(), controller.consumables().end());
    for (const engine::Ref<Consumable>& ref : m_TickedPowerups) {
        Consumable* consumable = ref.Get();
        if (consumable == nullptr) {
            continue;
        }
        consumable->Tick(controller);
        if (!consumable->active()) {
            ended.push_back(ref);
            continue;
        }
        // The icon is made after the tick, so a power-up that runs out on its first tick never
        // gets one. Without a prefab or a zone the power-up still runs, only with no icon.
        if (FindIcon(*consumable) == nullptr && PowerupIconPrefab != nullptr && powerupZone) {
            engine::SceneObject& icon = PowerupIconPrefab->Instantiate(&powerupZone->GetTransform());
            if (auto* shownIcon = icon.GetComponent<game::PowerupIcon>()) {
                shownIcon->linkedConsumable = ref;
            }
            m_PowerupIcons.push_back(PowerupIcon{&icon, ref});
        }
    }
    for (const engine::Ref<Consumable>& ref : ended) {
        // A ref gathered in the first pass can be empty by now, as other ticks and ends have run
        // since.
        if (!ref) {
            continue;
        }
        ref->Ended(controller);
        PowerupIcon* icon = FindIcon(*ref);
        if (icon != nullptr && icon->icon) {
            engine::Destroy(*icon->icon);
        }
        // Both lists drop their entry before the object is destroyed, so neither is left holding a
        // power-up that is gone.
        std::erase_if(m_PowerupIcons, [&ref](const PowerupIcon& i) { return i.linkedConsumable == ref; });
        std::erase(controller.consumables(), ref);
        engine::Destroy(ref->GetSceneObject());
    }
}

// With nothing carried the button is hidden. Otherwise it appears only once the track has started,
// which keeps it off the screen during the start countdown.
void GameState::ShowCarried(const engine::Ref<engine::SceneObject>& parent, const engine::Ref<engine::Image>& icon,
                            const Consumable* carried) {
    if (carried == nullptr) {
        SetActive(parent, false);
        return;
    }
    SetActive(parent, trackManager->HasStarted());
    if (icon) {
        icon->SetSprite(carried->icon);
    }
}

void GameState::UpdateHud(CharacterInputController* controller) {
    if (_powerupCoolDown) {
        // The fill is the cooldown divided by its full length: 3 of 12 gives 0.25. The total is
        // above zero only when there is a controller with a character, so the division needs no
        // null test of its own.
        float total = controller != nullptr && controller->character ? controller->character->powerUpCooldown : 0.0f;
        _powerupCoolDown->SetFillAmount(total > 0.0f ? controller->armorPowerUpCooldown / total : 0.0f);
    }
    SetText(coinText, std::to_string(controller != nullptr ? controller->coins() : 0));
    SetText(premiumText, std::to_string(controller != nullptr ? controller->premium() : 0));
    SetText(scoreText, std::to_string(trackManager->Score()));
    if (multiplierText) {
        // A multiplier of 1 changes nothing for the player, so its label is hidden until it
        // reaches 2.
        multiplierText->GetSceneObject().SetActive(trackManager->Multiplier() > 1);
        multiplierText->SetText("x" + std::to_string(trackManager->Multiplier()));
    }
    // Rounded down to whole metres: 123.9 shows as "123m".
    SetText(distanceText, std::to_string(static_cast<long long>(std::floor(trackManager->WorldDistance()))) + "m");
    ShowCarried(inventoryButtonParent, inventoryIcon, controller != nullptr ? controller->inventory.Get() : nullptr);
    const Consumable* ability = nullptr;
    if (controller != nullptr && controller->character) {
        ability = ConsumableOf(controller->character->powerUpEffect);
    }
    ShowCarried(armorPowerUpButtonParent, armorPowerUpIcon, ability);
}

// Destroys the icon objects and stops the power-up sound, but leaves the runner's list of
// consumables alone. Called when the second-chance offer opens and when the state is left.
void GameState::ClearPowerupIcons() {
    for (const PowerupIcon& icon : m_PowerupIcons) {
        if (icon.icon) {
            engine::Destroy(*icon.icon);
        }
    }
    if (CharacterInputController* controller = Controller(); controller != nullptr && controller->powerupSource) {
        controller->powerupSource->Stop();
    }
    m_PowerupIcons.clear();
}

engine::Task<void> GameState::GameOverRoutine() {
    // Set first: it stops Tick, and Pause too, for the whole length of this routine.
    m_Finished = true;
    trackManager->StopMove();
    // A shader global keeps its value until it is set again, so the blinking is put back to zero
    // as the run stops.
    engine::Shader::SetGlobalFloat(BlinkingValueId(), 0.0f);
    if (PlayerData* profile = PlayerData::instance()) {
        profile->UpdateScore(trackManager->Score());
    }
    // The score is recorded and saved before the waits below, so closing the app during them does
    // not lose it.
    SaveProfileOrLog();
    co_await engine::Delay(2000);
    std::shared_ptr<Modifier> hook = currentModifier;
    // A hook that returns false takes over the end of the run: neither the offer nor the results
    // follow from here.
    if (!hook->OnRunEnd(*this)) {
        co_return;
    }
    // With the default of 1 retry, a death at 0 attempts gets the offer. SecondWind raises the
    // count to 1, so the next death goes straight to the results.
    if (trackManager->Attempts() < _maxRetries) {
        co_await SecondChanceOffer();
    } else {
        GameOver();
    }
}

// Opens the popup, then counts down frame by frame until the time is up or a choice is made. The
// button handlers only live as long as the offer. The two-second wait comes on top of the one in
// GameOverRoutine.
engine::Task<void> GameState::SecondChanceOffer() {
    co_await engine::Delay(2000);
    std::int32_t premia = PlayerData::instance() != nullptr ? PlayerData::instance()->wallet.Premia() : 0;
    if (premiumForLifeButton) {
        // More than 2 means at least 3, the price PremiumForLife takes.
        premiumForLifeButton->SetInteractable(premia > 2);
    }
    if (adsForLifeButton) {
        adsForLifeButton->GetSceneObject().SetActive(!trackManager->IsTutorial() &&
                                                     trackManager->Attempts() < _maxRetries);
    }
    SetText(premiumCurrencyOwned, std::to_string(premia));
    ClearPowerupIcons();
    // Not awaited: the popup and its countdown start at once, and the rival is filled in when the
    // ladder answers.
    ScoreToBeat(engine::Ref<GameState>(this)).Forget();
    SetActive(secondChancePopup, true);
    secondChanceTimeLeft = secondChangeTime;
    if (secondChanceTimerFill) {
        secondChanceTimerFill->SetFillAmount(1.0f);
    }
    // Cleared before the handlers are added; a value left from an earlier offer would end the loop
    // below at once and make both buttons ignore their clicks.
    m_GameoverSelectionDone = false;
    _offerOpen = true;
    if (premiumForLifeButton) {
        _premiumForLifeHandler = premiumForLifeButton->OnClick().Add([this] { PremiumForLife(); });
    }
    if (adsForLifeButton) {
        _adsForLifeHandler = adsForLifeButton->OnClick().Add([this] { ShowRewardedAd(); });
    }
    while (secondChanceTimeLeft > 0.0f && !m_GameoverSelectionDone) {
        co_await engine::NextFrame();
        // The countdown stands still while a rewarded ad is on show.
        if (!m_GameoverSelectionPaused) {
            secondChanceTimeLeft -= engine::Time::DeltaTime();
            if (secondChanceTimerFill && secondChangeTime > 0.0f) {
                // The share of time left: 2 of 5 seconds gives 0.4.
                secondChanceTimerFill->SetFillAmount(secondChanceTimeLeft / secondChangeTime);
            }
        }
    }
    _offerOpen = false;
    if (premiumForLifeButton) {
        // The buttons outlast the offer, so handlers left on them would pile up and one click
        // would act twice at the next offer.
        premiumForLifeButton->OnClick().Remove(_premiumForLifeHandler);
    }
    if (adsForLifeButton) {
        adsForLifeButton->OnClick().Remove(_adsForLifeHandler);
    }
    // Only a countdown that ran out leads to the results; after a choice, SecondWind has already
    // taken over.
    if (!m_GameoverSelectionDone) {
        GameOver();
    }
}

// Expects a wallet of at least 3, which SecondChanceOffer checks when it enables the button. The
// flag is set before anything is paid, so a second click costs nothing.
void GameState::PremiumForLife() {
    if (m_GameoverSelectionDone) {
        return;
    }
    m_GameoverSelectionDone = true;
    if (PlayerData* profile = PlayerData::instance()) {
        profile->wallet.SetPremia(profile->wallet.Premia() - 3);
    }
    if (CharacterInputController* controller = Controller()) {
        // The run's own count cannot fall below zero: with 1 collected it loses 1, not 3.
        controller->m_Premium -= std::min(controller->m_Premium, 3);
    }
    SecondWind();
}

// Freezes the countdown until the ad answers. A valid response revives the runner; otherwise the
// countdown goes on from where it stood and the offer remains open.
void GameState::ShowRewardedAd() {
    if (m_GameoverSelectionDone) {
        return;
    }
    m_GameoverSelectionPaused = true;
    WaitingScreen::ShowWaitingScreen();
    engine::Ref<GameState> self(this);
    auto listener = std::make_shared<AwaitForAdCloseRewardedAdListener>([self](const AdResponse& response) {
        // Hidden before the state is checked, so the waiting screen goes away even if the state
        // was destroyed during the ad.
        WaitingScreen::HideWaitingScreen();
        if (!self) {
            return;
        }
        self->m_GameoverSelectionPaused = false;
        if (response.IsValid() && !self->m_GameoverSelectionDone) {
            self->m_GameoverSelectionDone = true;
            self->SecondWind();
        }
    });
    ads::OQAdSystem::ShowAd(_adForLife, listener);
}

// The common path of both ways to continue. The runner's life has to be back before
// StartGame(true) clears m_Finished, or the next Tick would see no life left and handle the death
// again.
void GameState::SecondWind() {
    CharacterInputController* controller = Controller();
    if (controller != nullptr) {
        controller->LifeController.OnSecondWind();
    }
    trackManager->SetAttempts(trackManager->Attempts() + 1);
    SetActive(secondChancePopup, false);
    if (controller != nullptr) {
        if (engine::Animator* animator = AnimatorOf(*controller)) {
            animator->Play(START_HASH);
        }
        if (controller->characterCollider) {
            controller->characterCollider->Init();
        }
    }
    // m_Finished stays true during the countdown, so the run does not tick until StartGame is
    // called.
    OpenCountDown([](GameState& state) { state.StartGame(true); });
}

}  // namespace game
