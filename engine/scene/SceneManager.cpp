/*
 * Keeps the queue of scene loads and unloads asked for by name or handle, and carries them out
 * against the scene list and active scene that Lifecycle holds. LoadScene and UnloadScene only
 * queue; ProcessPendingLoads drains the queue, unloads first, and ends in the same Unload and
 * LoadSceneNow steps that direct callers reach. Slot 0 of the scene list is the persistent scene,
 * so everything that speaks of loaded scenes starts at slot 1.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
};

struct Pending {
    std::vector<PendingLoad> loads;
    std::vector<int> unloads;  // scene handles
};

// A function-local static, so the queue is constructed on first use, even when start-up code asks
// for a scene very early.
Pending& P() {
    static Pending pending;
    return pending;
}

// Objects go first, then the event, and only then the Scene itself: handlers of the event still
// get a valid reference, but to a scene whose objects were already destroyed.
void Unload(Scene& scene) {
    Lifecycle::DestroySceneNow(scene);
    Lifecycle::UnloadedEvent().Invoke(scene);
    auto& scenes = Lifecycle::Scenes();
    // Read before the erase, which frees the scene.
    bool wasActive = Lifecycle::Active() == &scene;
    std::erase_if(scenes, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (wasActive) {
        // The most recently loaded scene takes over. With only the persistent scene left (size 1)
        // there is no active scene, and ActiveScene creates one when next asked.
        Lifecycle::Active() = scenes.size() > 1 ? scenes.back().get() : nullptr;
    }
}

}  // namespace

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { P().loads.push_back({name, mode}); }

Scene& SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    std::string key = Assets::SceneKey(name);
    // Looked up before anything is unloaded, so a missing document leaves the current scenes
    // standing.
    const nlohmann::json* document = Assets::Document(key);
    if (document == nullptr) {
        // Whoever asked for the scene waits for it in vain (a loading screen, a scene load
        // through the addressables): the game's content is broken, which ends a headless run.
        std::string message = "Scene '" + name + "' couldn't be loaded: no document '" + key + "' (" +
                              Assets::PathOf(key).string() + ")";
        Application::ReportFault(message);
        throw std::runtime_error(message);
    }
    if (mode == LoadSceneMode::Single) {
        // LoadedScenes returns a copy of the list, which lets Unload erase from the real one
        // during this loop.
        for (Scene* scene : LoadedScenes()) {
            Unload(*scene);
        }
    }
    Scene& scene = Lifecycle::NewScene(name);
    if (mode == LoadSceneMode::Single || Lifecycle::Active() == nullptr) {
        // Set before the build, so that parentless objects created by code that runs while the
        // scene wakes land in this scene. An additive load beside an active scene leaves that one
        // active.
        Lifecycle::Active() = &scene;
    }
    SceneBuilder::BuildScene(*document, scene, "scene '" + name + "'");
    Lifecycle::LoadedEvent().Invoke(scene, mode);
    return scene;
}

void SceneManager::UnloadScene(Scene& scene) {
    if (scene.IsPersistent()) {
        Log::Error("The persistent scene cannot be unloaded");
        return;
    }
    // The handle is queued rather than a pointer, because the scene may be gone by the time the
    // queue is processed.
    P().unloads.push_back(scene.Handle());
}

Scene& SceneManager::CreateScene(const std::string& name) {
    Scene& scene = Lifecycle::NewScene(name);
    if (Lifecycle::Active() == nullptr) {
        Lifecycle::Active() = &scene;
    }
    return scene;
}

Scene& SceneManager::ActiveScene() {
    // CreateScene makes the new scene active, so later calls return that same one.
    if (Lifecycle::Active() == nullptr) {
        // Objects made before any scene loaded (start-up code) need a home.
        return CreateScene("Untitled");
    }
    return *Lifecycle::Active();
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (scene.IsPersistent()) {
        Log::Error("The persistent scene cannot be the active scene");
        return;
    }
    Lifecycle::Active() = &scene;
}

Scene& SceneManager::PersistentScene() { return *Lifecycle::Scenes().front(); }

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    auto& all = Lifecycle::Scenes();
    for (std::size_t i = 1; i < all.size(); ++i) {
        scenes.push_back(all[i].get());
    }
    return scenes;
}

// With several scenes of one name, the one loaded earliest is returned; the persistent scene is
// never considered.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (Scene* scene : LoadedScenes()) {
        if (scene->Name() == name) {
            return scene;
        }
    }
    return nullptr;
}

bool SceneManager::HasPendingLoads() { return !P().loads.empty() || !P().unloads.empty(); }

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.GetTransform().Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects ('" + object.Name() + "')");
        return;
    }
    Lifecycle::MoveToScene(object, PersistentScene());
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return Lifecycle::LoadedEvent(); }
Event<Scene&>& SceneManager::SceneUnloaded() { return Lifecycle::UnloadedEvent(); }

void SceneManager::ProcessPendingLoads() {
    Pending& p = P();
    std::vector<int> unloads;
    // Swapped out first, so an unload requested by a handler during this loop waits for the next
    // call instead of changing the list being walked.
    unloads.swap(p.unloads);
    for (int handle : unloads) {
        for (Scene* scene : LoadedScenes()) {
            // A handle that matches nothing, such as a scene queued twice or already replaced, is
            // passed over silently.
            if (scene->Handle() == handle) {
                Unload(*scene);
                break;
            }
        }
    }
    std::vector<PendingLoad> loads;
    // Taken after the unloads ran, so a load queued by an unload handler still happens in this
    // call, while one queued during the loads below waits for the next.
    loads.swap(p.loads);
    for (const PendingLoad& load : loads) {
        try {
            LoadSceneNow(load.name, load.mode);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

void SceneManager::Reset() {
    P() = Pending{};
    Lifecycle::Reset();
}

void SceneManager::ForEachActiveObject(const std::function<bool(SceneObject&)>& visitor) {
    std::function<bool(SceneObject&)> walk = [&](SceneObject& object) {
        if (!object.ActiveSelf() || object.IsDestroyRequested() || !object.IsAlive()) {
            // True means carry on with the siblings: the inactive or dying object is skipped with
            // its whole subtree. That is why testing ActiveSelf is enough here, since every
            // ancestor was tested on the way down.
            return true;
        }
        if (!visitor(object)) {
            return false;
        }
        return object.ForEachChild([&walk](SceneObject& child) { return walk(child); });
    };
    for (auto& scene : Lifecycle::Scenes()) {
        for (SceneObject* root : scene->RootObjects()) {
            if (!walk(*root)) {
                return;
            }
        }
    }
}

}  // namespace engine
