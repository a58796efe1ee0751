/*
 * Runs the main menu between runs: it shows the wallet and the selected character, opens the other
 * screens and hands the chosen booster to the run. Enter sets the scene up and calls Refresh,
 * which starts the routine that loads the character; Tick then enables the run button once both
 * catalogues are in. Exit undoes the scene and passes the booster on. Loading spans several
 * frames, so m_IsLoadingCharacter keeps a second load from starting and m_InMenu tells a late load
 * that the menu is gone.
 */
#include "game/flow/states/LoadoutState.h"

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/GameState.h"
#include "game/flow/states/ProfileSaving.h"
#include "game/runner/character/Character.h"
#include "game/runner/character/CharacterDatabase.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/consumables/Consumable.h"
#include "game/runner/consumables/ConsumableDatabase.h"
#include "game/runner/themes/ThemeDatabase.h"
#include "game/ui/SettingScreen.h"
#include "game/ui/crossapp/CrossAppRewardView.h"
#include "game/ui/crossapp/CrossAppScreen.h"
#include "game/ui/leaderboard/LeaderboardView.h"
#include "game/runner/track/TrackManager.h"
#include "services/audio/game/MusicPlayer.h"
#include "services/localization/game/LocalizationSystem.h"

namespace game {
namespace {

// Accepts an unset reference, so scene data may leave these objects out.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

std::string Localized(const char* key, const char* fallback) {
    LocalizationSystem* localization = LocalizationSystem::Instance();
    return localization != nullptr ? localization->Localize(key, fallback) : fallback;
}

// Gives an empty name when there is no profile or the index is outside the owned characters;
// PopulateCharacters then goes on asking until a name is found in the catalogue.
std::string SelectedCharacterName() {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr || profile->usedCharacter < 0 ||
        static_cast<std::size_t>(profile->usedCharacter) >= profile->characters.size()) {
        return {};
    }
    return profile->characters[static_cast<std::size_t>(profile->usedCharacter)];
}

}  // namespace

void LoadoutState::Enter(AState* /*from*/) {
    m_InMenu = true;
    GetSceneObject().SetActive(true);
    if (characterCamera) {
        // A run can leave the camera on another lane; lane 1 gives the menu the same framing each
        // time.
        characterCamera->ChangeLane(1);
    }
    SetActive(inventoryCanvas, true);
    if (missionPopup) {
        missionPopup->GetSceneObject().SetActive(false);
    }
    if (skyMeshFilter) {
        skyMeshFilter->GetSceneObject().SetActive(true);
    }
    SetActive(gradientUI, true);
    static const int blinkingValue = engine::Shader::PropertyToID("_BlinkingValue");
    // A global shader value outlasts the objects that set it, so it is put back to 0 for the menu.
    engine::Shader::SetGlobalFloat(blinkingValue, 0.0f);
    // The stems restart only when the theme differs, so entering the menu with its theme already
    // playing does not cut the music back to its beginning.
    if (MusicPlayer* music = MusicPlayer::instance(); music != nullptr && music->GetStem(0) != menuTheme) {
        music->SetStem(0, menuTheme, std::nullopt);
        music->RestartAllStems();
    }
    if (runButton) {
        // Disabled on each entry, even with the catalogues loaded; the next Tick that finds both
        // loaded enables it again.
        runButton->SetInteractable(false);
    }
    if (runButtonText) {
        runButtonText->SetText(Localized("GenericLoading", "Loading..."));
    }
    Refresh();
}

void LoadoutState::Refresh() {
    if (PlayerData* profile = PlayerData::instance()) {
        if (_softCurrencyDisplay) {
            _softCurrencyDisplay->SetText(std::to_string(profile->wallet.Coins()));
        }
        if (_hardCurrencyDisplay) {
            _hardCurrencyDisplay->SetText(std::to_string(profile->wallet.Premia()));
        }
    }
    if (_boosterSelector) {
        _boosterSelector->RefreshView();
    }
    StartRoutine(PopulateCharacters());
}

void LoadoutState::Tick() {
    // The button's own state serves as the flag: once enabled, this block is skipped until Enter
    // disables the button again.
    if (runButton && !runButton->Interactable() && ThemeDatabase::loaded() && CharacterDatabase::loaded()) {
        runButton->SetInteractable(true);
        if (runButtonText) {
            runButtonText->SetText(Localized("ButtonPlay", "Play"));
        }
    }
    PlayerData* profile = PlayerData::instance();
    SetActive(charSelect, profile != nullptr && profile->characters.size() > 1);
}

// Loads the selected character and puts it in the menu in place of the one shown. Every way out
// after the flag is set clears it again; a path that left it set would make each later call return
// at once.
engine::Task<void> LoadoutState::PopulateCharacters() {
    if (m_IsLoadingCharacter) {
        co_return;
    }
    m_IsLoadingCharacter = true;
    Character* found = CharacterDatabase::GetCharacter(SelectedCharacterName());
    while (found == nullptr) {
        co_await engine::Delay(1000);
        // The name is read again on each round, so a character changed during the wait is the one
        // that gets loaded.
        found = CharacterDatabase::GetCharacter(SelectedCharacterName());
    }
    std::string name = found->characterName;
    engine::AddressableHandle load = engine::Addressables::InstantiateAsync(name);
    bool loaded = true;
    // A failed load becomes a flag, so that the handle is released and the loading flag cleared
    // below. An exception leaving the routine here would skip both.
    try {
        co_await load.Completion();
    } catch (const std::exception&) {
        loaded = false;
    }
    engine::SceneObject* instance = loaded ? load.Instance().Get() : nullptr;
    if (instance == nullptr || !charPosition) {
        engine::Log::Warning("Unable to load character " + name + ".");
        engine::Addressables::Release(load);
        m_IsLoadingCharacter = false;
        co_return;
    }
    if (!m_InMenu) {
        // The menu was left while the character loaded (Play pressed at once, or a refresh
        // during a run): the menu's spot is on the run's track, so nothing stands there.
        engine::Addressables::Release(load);
        m_IsLoadingCharacter = false;
        co_return;
    }
    instance->GetTransform().SetParent(charPosition.Get(), false);
    instance->GetTransform().SetRotation(k_FlippedYAxisRotation);
    // The old preview stays until the new one is ready, so the spot is not empty during the load.
    // It has to be released before m_Character is overwritten, which would lose its handle.
    ReleasePreview();
    m_Character = load;
    // Out of sight for the frame it appears in, so its first pose is never seen.
    instance->GetTransform().SetLocalPosition({1000.0f, 0.0f, 0.0f});
    // Not awaited, so the loading flag is cleared at once and not at the end of the frame.
    SettleAtEndOfFrame(instance).Forget();
    m_IsLoadingCharacter = false;
}

engine::Task<void> LoadoutState::SettleAtEndOfFrame(engine::Ref<engine::SceneObject> preview) {
    co_await engine::EndOfFrame();
    // The preview may have been released while this waited, for instance by leaving the menu in
    // the same frame.
    if (preview) {
        preview->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    }
}

void LoadoutState::ReleasePreview() {
    if (m_Character.IsValid()) {
        engine::Addressables::Release(m_Character);
    }
    // Clearing the handle makes a second call do nothing; Exit and PopulateCharacters both call
    // this without knowing whether a preview exists.
    m_Character = {};
}

void LoadoutState::ChangeCharacter(int dir) {
    PlayerData* profile = PlayerData::instance();
    if (profile == nullptr) {
        return;
    }
    auto owned = static_cast<std::int32_t>(profile->characters.size());
    // The index wraps at both ends: with three characters, 2 + 1 gives 3 and becomes 0, while 0 -
    // 1 gives -1 and becomes 2.
    profile->usedCharacter += dir;
    if (profile->usedCharacter >= owned) {
        profile->usedCharacter = 0;
    } else if (profile->usedCharacter < 0) {
        profile->usedCharacter = owned - 1;
    }
    StartRoutine(PopulateCharacters());
}

void LoadoutState::StartGame() {
    PlayerData* profile = PlayerData::instance();
    // Moves the first-time level from 1 to 2 once, and only after the tutorial; the new level is
    // saved before the run begins.
    if (profile != nullptr && profile->tutorialDone && profile->ftueLevel == 1) {
        profile->ftueLevel = 2;
        SaveProfileOrLog();
    }
    if (manager != nullptr) {
        manager->SwitchState("Game");
    }
}

void LoadoutState::UnequipPowerup() {
    if (_boosterSelector) {
        _boosterSelector->ResetSelection();
    }
}

bool LoadoutState::CanQuit() const {
    // Each screen reports its own flag. A new menu screen has to be added here, or the back key
    // would ask about quitting while that screen is open.
    return !ShopUI::IsVisible() && !SettingScreen::IsVisible() && !MissionUI::IsVisible() &&
           !LeaderboardView::IsVisible() && !CrossAppScreen::IsVisible() && !CrossAppRewardView::IsVisible();
}

void LoadoutState::GoToSettings() { SettingScreen::OpenSettings(); }

void LoadoutState::GoToCrossApp() { CrossAppScreen::ShowScreen(); }

void LoadoutState::OpenCrossAppScene() { CrossAppRewardView::OpenCrossAppReward(); }

// Only the current state acts on the key: the menu's object stays active during a run.
void LoadoutState::OnBackKey() {
    if (manager == nullptr || manager->TopState() != this || !CanQuit() || !_quitGamePopup) {
        return;
    }
    // The popup reacts to the same key. Without the second check, a key that has just closed it
    // would open it again in the same frame.
    if (_quitGamePopup->GetSceneObject().ActiveSelf() || _quitGamePopup->ToggledThisFrame()) {
        return;
    }
    _quitGamePopup->ShowPopup();
}

void LoadoutState::Exit(AState* to) {
    // Cleared first, so a character still loading releases itself when it arrives; ReleasePreview
    // below handles one already shown.
    m_InMenu = false;
    if (missionPopup) {
        missionPopup->GetSceneObject().SetActive(false);
    }
    SetActive(inventoryCanvas, false);
    ReleasePreview();
    if (skyMeshFilter) {
        skyMeshFilter->GetSceneObject().SetActive(false);
    }
    SetActive(gradientUI, false);
    // The cast gives null when the next state is not a run, and then no booster is handed over.
    GiveBoosterToRun(dynamic_cast<GameState*>(to));
}

// The chosen booster rides along, inactive, as the run's carried one; the run takes it from
// the owned counts only when the player uses it.
void LoadoutState::GiveBoosterToRun(GameState* run) const {
    // Each link from the run to its controller may be missing; any gap ends in a null controller
    // and leaves the inventory untouched.
    engine::SceneObject* runner =
        run != nullptr && run->trackManager ? run->trackManager->characterController.Get() : nullptr;
    auto* controller = runner != nullptr ? runner->GetComponent<CharacterInputController>() : nullptr;
    if (controller == nullptr) {
        return;
    }
    // A booster an earlier run carried and never used is not this run's choice.
    if (Consumable* unused = controller->inventory.Get()) {
        engine::Destroy(unused->GetSceneObject());
        controller->inventory.Reset();
    }
    const ConsumableType chosen = _boosterSelector ? _boosterSelector->SelectedConsumable() : ConsumableType::NONE;
    std::shared_ptr<engine::Template> source =
        chosen != ConsumableType::NONE ? ConsumableDatabase::GetConsumbale(chosen) : nullptr;
    // Reached with no booster chosen or none found for its type; the run then starts with the
    // emptied inventory.
    if (source == nullptr) {
        return;
    }
    engine::SceneObject& booster = source->Instantiate();
    booster.SetActive(false);
    controller->inventory = booster.GetComponent<Consumable>();
}

void LoadoutState::RegisterType() {
    using engine::TypeBuilder;
    // The strings are the names scene data refers to, so they have to stay the same even when a
    // C++ member is renamed.
    TypeBuilder<LoadoutState>("LoadoutState")
        .Inherits<AState>()
        .Method("StartGame", &LoadoutState::StartGame)
        .Method("ChangeCharacter", &LoadoutState::ChangeCharacter)
        .Method("GoToSettings", &LoadoutState::GoToSettings)
        .Method("GoToCrossApp", &LoadoutState::GoToCrossApp)
        .Method("OpenCrossAppScene", &LoadoutState::OpenCrossAppScene)
        .Method("UnequipPowerup", &LoadoutState::UnequipPowerup)
        .Method("OpenStore", &LoadoutState::OpenStore)
        .Field("_boosterSelector", &LoadoutState::_boosterSelector)
        .Field("inventoryCanvas", &LoadoutState::inventoryCanvas)
        .Field("charSelect", &LoadoutState::charSelect)
        .Field("charPosition", &LoadoutState::charPosition)
        .Field("_softCurrencyDisplay", &LoadoutState::_softCurrencyDisplay)
        .Field("_hardCurrencyDisplay", &LoadoutState::_hardCurrencyDisplay)
        .Field("missionPopup", &LoadoutState::missionPopup)
        .Field("runButton", &LoadoutState::runButton)
        .Field("runButtonText", &LoadoutState::runButtonText)
        .Field("skyMeshFilter", &LoadoutState::skyMeshFilter)
        .Field("gradientUI", &LoadoutState::gradientUI)
        .Field("menuTheme", &LoadoutState::menuTheme)
        .Field("characterCamera", &LoadoutState::characterCamera)
        .Field("_quitGamePopup", &LoadoutState::_quitGamePopup);
}

}  // namespace game
