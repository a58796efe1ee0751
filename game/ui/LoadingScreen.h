#pragma once
// LoadingScreen: the overlay shown during start-up and while a run is being prepared, one
// instance reached through the singleton accessor. Its flag mirrors the overlay's active
// state once Show has run; an overlay left active by the scene is not hidden by a Hide that
// no Show preceded.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "foundation/singleton/ZTMonoSingleton.h"

namespace game {

class LoadingScreen : public foundation::ZTMonoSingleton<LoadingScreen> {
public:
    void Show();
    void Hide();
    bool IsVisible() const { return _visible; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    bool _visible = false;
    engine::Ref<engine::SceneObject> _loadingScreen;
};

}  // namespace game
