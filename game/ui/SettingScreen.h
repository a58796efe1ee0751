#pragma once
// SettingScreen: the settings screen, a scene of its own loaded additively over the menu. Its
// sliders set the music and effects volumes at once through the music player's audio service
// and into the profile, which is saved when the screen closes. It links to the help desk's
// account-deletion form (hidden on Android), opens the delete-data confirmation, and holds the
// slot where the account block sits. The device back key closes it.

#include <string>

#include "engine/assets/AddressableHandle.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "foundation/gameutils/BackKeyListener.h"
#include "game/ui/TweenButton.h"
#include "services/audio/VolumeConfiguration.h"

namespace game {

class DataDeleteConfirmation;

class SettingScreen : public foundation::BackKeyListener {
public:
    static constexpr const char* SETTING_SCENE_NAME = "Assets/Game/Art/Scenes/Settings.norvik";

    static bool IsVisible() { return s_IsVisible; }
    // Loads the screen's scene over the open ones; a second call while it is loaded does nothing.
    static void OpenSettings();
    // Forgets the loaded scene without unloading it: a new engine has no scenes (tests).
    static void Reset();

    // Saves the profile, then unloads the screen's scene when it is loaded.
    void CloseScreen();
    void MusicVolumeChangeValue(float v);
    void MasterSFXVolumeChangeValue(float v);
    // A popup of the screen, by its path under the screen's object.
    void OpenPopup(const std::string& obj);
    void ClosePopup(const std::string& obj);
    // The help desk's account-deletion form, from the setting "settings_screen.account_deletion_url".
    void OpenUrl();
    // Opens the delete-data confirmation for the menu state of the game scene.
    void OpenDataDeleteConfirmation();
    void OnBackKey() override;

    // Scene data.
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> masterSFXSlider;
    engine::Ref<TweenButton> _deleteAccountText;
    engine::Ref<DataDeleteConfirmation> _dataDeleteConfirmation;
    // Where the account block is embedded; empty until the account screens join.
    engine::Ref<engine::SceneObject> _accountConnectionSlot;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    audio::VolumeConfiguration* _volumeConfiguration = nullptr;
    engine::EventId _deleteAccountSubscription = 0;

    static inline engine::AddressableHandle _sceneInstance;
    static inline bool s_IsVisible = false;
};

}  // namespace game
