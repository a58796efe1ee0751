/*
 * Carries the app from the intro to the entry scene. Two flags, one set when the intro ends and
 * one by the scene-loaded event, arrive through callbacks; Update acts once both are up and
 * unloads this component's own scene.
 */
#include "game/flow/startup/EntryPointSceneLoader.h"

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/types/TypeRegistry.h"

namespace game {
namespace {

constexpr int kScenePriority = 100;

}  // namespace

void EntryPointSceneLoader::Start() {
    engine::Ref<EntryPointSceneLoader> self = this;
    // Subscribed before the load can begin, so the event cannot be missed; the name check skips
    // other scenes.
    _sceneLoadedSubscription =
        engine::SceneManager::SceneLoaded().Add([self](engine::Scene& scene, engine::LoadSceneMode) {
            if (self && scene.Name() == EntryPointScene) {
                self->_isLoadFinished = true;
            }
        });
    IntroController* intro = _introVideoController.Get();
    if (intro == nullptr) {
        engine::Log::Error("No intro in the scene; the entry scene loads at once", "EntryPointSceneLoader");
        // Treated as an intro already over; otherwise _isVideoFinished would stay false and Update
        // would never unload this scene.
        OnVideoFinished();
        return;
    }
    intro->SetOnVideoFinished([self] {
        if (self) {
            self->OnVideoFinished();
        }
    });
    intro->SetupVideo();
}

void EntryPointSceneLoader::OnVideoFinished() {
    _isVideoFinished = true;
    engine::Addressables::LoadSceneAsync(_entryPoint, engine::LoadSceneMode::Additive, true, kScenePriority);
}

void EntryPointSceneLoader::Update() {
    if (!_isVideoFinished || !_isLoadFinished || _isUnloading) {
        return;
    }
    // Update may run again before the unload takes effect, so the flag keeps it from asking twice.
    _isUnloading = true;
    if (engine::Scene* own = engine::SceneManager::GetSceneByName(EntryPointLoadingScene)) {
        engine::SceneManager::UnloadScene(*own);
    }
}

void EntryPointSceneLoader::OnDestroy() {
    engine::SceneManager::SceneLoaded().Remove(_sceneLoadedSubscription);
}

void EntryPointSceneLoader::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<EntryPointSceneLoader>("EntryPointSceneLoader")
        .Field("_introVideoController", &EntryPointSceneLoader::_introVideoController)
        .Field("_entryPoint", &EntryPointSceneLoader::_entryPoint);
}

}  // namespace game
