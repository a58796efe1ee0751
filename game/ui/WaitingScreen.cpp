/*
 * Loads and unloads the overlay scene, with one flag and one load handle as the shared state.
 */
#include "game/ui/WaitingScreen.h"

#include "engine/assets/Addressables.h"
#include "engine/tasks/Awaitables.h"

namespace game {

void WaitingScreen::ShowWaitingScreen() {
    if (_visible) {
        return;
    }
    _visible = true;
    _scene = engine::Addressables::LoadSceneAsync(SceneKey, engine::LoadSceneMode::Additive, true, 100);
}

void WaitingScreen::HideWaitingScreen() {
    if (!_visible) {
        return;
    }
    // Cleared at once, so IsVisible turns false while the overlay is still on screen, and a new
    // show can start its own load.
    _visible = false;
    engine::AddressableHandle scene = _scene;
    _scene = {};
    WaitAndUnloadScene(scene).Forget();
}

void WaitingScreen::Reset() {
    _visible = false;
    _scene = {};
}

engine::Task<void> WaitingScreen::WaitAndUnloadScene(engine::AddressableHandle scene) {
    for (int frame = 0; frame < 3; ++frame) {
        co_await engine::NextFrame();
    }
    if (scene.IsValid()) {
        engine::Addressables::Release(scene);
    }
}

}  // namespace game
