#pragma once
// LoadoutState, the state "Loadout": the main menu between runs. It shows the selected
// character standing in the menu scene and the wallet, keeps the run button disabled until
// the character and theme catalogues have loaded, lets the player change the character and,
// with the back key, asks whether to leave the game.
//
// From it the player opens the shop, the missions popup, the settings screen, the score ladder
// and the two cross-app screens, and picks the booster the next run carries; CanQuit reads each open screen's
// visibility flag.

#include <string>

#include "engine/assets/AddressableHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "game/flow/AState.h"
#include "game/runner/cameras/CharacterCamera.h"
#include "game/ui/MissionUI.h"
#include "game/ui/QuitGamePopup.h"
#include "game/ui/TweenButton.h"
#include "game/ui/shop/BoosterSelector.h"
#include "game/ui/shop/ShopUI.h"

namespace game {

class GameState;

class LoadoutState : public AState {
public:
    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() override { return "Loadout"; }
    void OnBackKey() override;

    void Refresh();
    void StartGame();
    void ChangeCharacter(int dir);
    void UnequipPowerup();
    // Open the shop scene, on the characters' tab or on `tab`.
    static void GoToStore() { GoToStore(ShopUI::TabsOrder::Armor); }
    static void GoToStore(ShopUI::TabsOrder tab) { ShopUI::OpenStore(tab); }
    // The same, from a button: the tab's number.
    void OpenStore(int tab) { GoToStore(static_cast<ShopUI::TabsOrder>(tab)); }
    // No other screen of the menu is open.
    bool CanQuit() const;
    void GoToSettings();
    // The flagship app's promotion screen and its cross-app reward screen.
    void GoToCrossApp();
    void OpenCrossAppScene();

    engine::SceneObject* PreviewCharacter() const { return m_Character.Instance().Get(); }
    bool IsLoadingCharacter() const { return m_IsLoadingCharacter; }

    // Scene data.
    engine::Ref<engine::SceneObject> inventoryCanvas;
    engine::Ref<engine::SceneObject> charSelect;
    engine::Ref<engine::Transform> charPosition;
    engine::Ref<BoosterSelector> _boosterSelector;
    engine::Ref<engine::Text> _softCurrencyDisplay;
    engine::Ref<engine::Text> _hardCurrencyDisplay;
    engine::Ref<MissionUI> missionPopup;
    engine::Ref<TweenButton> runButton;
    engine::Ref<engine::Text> runButtonText;
    engine::Ref<engine::MeshRenderer> skyMeshFilter;
    engine::Ref<engine::SceneObject> gradientUI;
    std::shared_ptr<engine::AudioClip> menuTheme;
    engine::Ref<CharacterCamera> characterCamera;
    engine::Ref<QuitGamePopup> _quitGamePopup;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    engine::Task<void> PopulateCharacters();
    void ReleasePreview();
    void GiveBoosterToRun(GameState* run) const;
    static engine::Task<void> SettleAtEndOfFrame(engine::Ref<engine::SceneObject> preview);

    engine::AddressableHandle m_Character;
    bool m_IsLoadingCharacter = false;
    // Between Enter and Exit: a preview that finishes loading outside it is let go.
    bool m_InMenu = false;
    engine::Quaternion k_FlippedYAxisRotation = engine::Quaternion::Euler({0.0f, 180.0f, 0.0f});
};

}  // namespace game
