#pragma once
// WaitingScreen: the full-screen blocker shown while a purchase, an ad, a reward claim or a
// sign-in is in flight. The overlay is a scene of its own, loaded additively on a show and
// unloaded three frames after the hide. Shows and hides are idempotent, not counted: one hide
// removes the overlay whatever number of shows came before.
//
// The engine never blocks the main thread on a load, so a shown overlay appears at the start
// of the next frame, before that frame's input reaches anything below it.
//
// Each hide takes the load of the show before it and unloads exactly that one, so a show
// arriving during the three frames of a hide loads an overlay of its own that the old hide
// cannot take away.

#include "engine/assets/AddressableHandle.h"
#include "engine/tasks/Task.h"

namespace game {

class WaitingScreen {
public:
    static constexpr const char* SceneKey = "Assets/Game/Art/Scenes/WaitingScene.norvik";

    static void ShowWaitingScreen();
    static void HideWaitingScreen();
    static bool IsVisible() { return _visible; }

    // Forgets the overlay without unloading it: a new engine has no scenes (tests).
    static void Reset();

private:
    static engine::Task<void> WaitAndUnloadScene(engine::AddressableHandle scene);

    static inline bool _visible = false;
    static inline engine::AddressableHandle _scene;
};

}  // namespace game
