/*
 * Loads and releases the settings scene through a static handle, and runs the screen inside it.
 * Start takes the current volumes into the sliders; slider changes then go to the audio service
 * and the profile in memory, and CloseScreen saves the profile. The handle says whether
 * OpenSettings has a scene to release, while the separate visibility flag follows the component
 * being enabled or disabled. The back key closes the topmost layer first: the delete-data
 * confirmation, then the screen.
 */
#include "game/ui/SettingScreen.h"

#include "engine/assets/Addressables.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"
#include "game/flow/states/LoadoutState.h"
#include "game/flow/states/ProfileSaving.h"
#include "game/ui/DataDeleteConfirmation.h"
#include "services/audio/game/MusicPlayer.h"

namespace game {
namespace {

constexpr const char* kTag = "SettingScreen";

// Gives null when there is no music player or no audio service, so callers must test the result.
audio::VolumeConfiguration* GameVolumes() {
    MusicPlayer* music = MusicPlayer::instance();
    audio::AudioService* service = music != nullptr ? music->AudioService() : nullptr;
    return service != nullptr ? service->GetVolumeConfiguration() : nullptr;
}

}  // namespace

void SettingScreen::OpenSettings() {
    // The handle from the earlier call blocks a second load until CloseScreen or Reset clears it.
    if (_sceneInstance.IsValid()) {
        return;
    }
    _sceneInstance =
        engine::Addressables::LoadSceneAsync(SETTING_SCENE_NAME, engine::LoadSceneMode::Additive, true, 100);
}

void SettingScreen::Reset() {
    _sceneInstance = {};
    s_IsVisible = false;
}

void SettingScreen::CloseScreen() {
    // Saving comes before the handle test, so the profile is saved even when OpenSettings did not
    // load this screen.
    SaveProfileOrLog();
    if (!_sceneInstance.IsValid()) {
        return;
    }
    // The static handle is cleared before the release, so code that runs during it already finds
    // no open settings scene and cannot release the same handle twice.
    engine::AddressableHandle scene = _sceneInstance;
    _sceneInstance = {};
    engine::Addressables::Release(scene);
}

void SettingScreen::Awake() {
    if (_deleteAccountText) {
        _deleteAccountSubscription = _deleteAccountText->OnClick().Add([this] { OpenUrl(); });
    }
}

void SettingScreen::Start() {
    // Looked up once and kept as a plain pointer that this screen does not own; it stays null when
    // there is no audio, and the volume handlers test for that.
    _volumeConfiguration = GameVolumes();
    if (_volumeConfiguration != nullptr) {
        if (musicSlider) {
            // Filled without notifying, so that showing the current volume does not count as a
            // change by the player and get written back to the profile.
            musicSlider->SetValueWithoutNotify(_volumeConfiguration->BackgroundAudioVolume());
        }
        if (masterSFXSlider) {
            masterSFXSlider->SetValueWithoutNotify(_volumeConfiguration->AudioEffectsVolume());
        }
    }
    if (_deleteAccountText && engine::Application::Platform() == engine::RuntimePlatform::Android) {
        _deleteAccountText->GetSceneObject().SetActive(false);
    }
}

void SettingScreen::OnEnable() { s_IsVisible = true; }

void SettingScreen::OnDisable() { s_IsVisible = false; }

void SettingScreen::OnDestroy() {
    // Cleared here too because the flag is static and outlives the component.
    s_IsVisible = false;
    if (_deleteAccountText) {
        _deleteAccountText->OnClick().Remove(_deleteAccountSubscription);
    }
}

// The two targets are independent: without an audio service the profile still takes the new value,
// and without a profile the volume still changes.
void SettingScreen::MusicVolumeChangeValue(float v) {
    if (_volumeConfiguration != nullptr) {
        _volumeConfiguration->SetBackgroundAudioVolume(v);
    }
    if (PlayerData* profile = PlayerData::instance()) {
        profile->musicVolume = v;
    }
}

void SettingScreen::MasterSFXVolumeChangeValue(float v) {
    if (_volumeConfiguration != nullptr) {
        _volumeConfiguration->SetAudioEffectsVolume(v);
    }
    if (PlayerData* profile = PlayerData::instance()) {
        profile->masterSFXVolume = v;
    }
}

void SettingScreen::OpenPopup(const std::string& obj) {
    // A path that finds nothing is ignored, so a misspelt one in the scene data shows no popup and
    // gives no error.
    if (engine::Transform* popup = GetTransform().Find(obj)) {
        popup->GetSceneObject().SetActive(true);
    }
}

void SettingScreen::ClosePopup(const std::string& obj) {
    if (engine::Transform* popup = GetTransform().Find(obj)) {
        popup->GetSceneObject().SetActive(false);
    }
}

void SettingScreen::OpenUrl() {
    const std::string address = engine::Settings::GetString("settings_screen.account_deletion_url");
    // With position 0, rfind can match at the very start only, so this is a prefix test. An http
    // address gives npos and is refused; so is one with the scheme in capitals, since the
    // comparison is case-sensitive.
    if (address.rfind("https://", 0) != 0) {
        engine::Log::Warning("The account-deletion address is not an https address; nothing is opened", kTag);
        return;
    }
    engine::Application::OpenURL(address);
}

void SettingScreen::OpenDataDeleteConfirmation() {
    if (!_dataDeleteConfirmation) {
        return;
    }
    // The menu state belongs to another scene, so it is looked up at each opening instead of being
    // wired as scene data.
    _dataDeleteConfirmation->Open(engine::SceneManager::FindFirstObjectOfType<LoadoutState>());
}

void SettingScreen::OnBackKey() {
    if (!GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    // The confirmation above the screen takes the key for itself.
    if (_dataDeleteConfirmation && _dataDeleteConfirmation->GetSceneObject().ActiveSelf()) {
        _dataDeleteConfirmation->Close();
        return;
    }
    // Reached only with the confirmation closed, so from an open confirmation it takes two presses
    // to leave the screen.
    CloseScreen();
}

void SettingScreen::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<SettingScreen>("SettingScreen")
        .Inherits<foundation::BackKeyListener>()
        .Method("CloseScreen", &SettingScreen::CloseScreen)
        .Method("MusicVolumeChangeValue", &SettingScreen::MusicVolumeChangeValue)
        .Method("MasterSFXVolumeChangeValue", &SettingScreen::MasterSFXVolumeChangeValue)
        .Method("OpenPopup", &SettingScreen::OpenPopup)
        .Method("ClosePopup", &SettingScreen::ClosePopup)
        .Method("OpenUrl", &SettingScreen::OpenUrl)
        .Method("OpenDataDeleteConfirmation", &SettingScreen::OpenDataDeleteConfirmation)
        .Field("musicSlider", &SettingScreen::musicSlider)
        .Field("masterSFXSlider", &SettingScreen::masterSFXSlider)
        .Field("_deleteAccountText", &SettingScreen::_deleteAccountText)
        .Field("_dataDeleteConfirmation", &SettingScreen::_dataDeleteConfirmation)
        .Field("_accountConnectionSlot", &SettingScreen::_accountConnectionSlot);
}

}  // namespace game
