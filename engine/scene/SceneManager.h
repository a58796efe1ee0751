#pragma once
// Scenes by name: loads (single or additive), unloads, the persistent scene that holds what
// survives loads, the scene-loaded event and the searches across loaded scenes.
//
// Loads and unloads requested during a frame happen at the start of the next frame, before
// the pending start-ups, so no component is torn down while its own code is running.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // Queues the load of the scene document named `name` (see Assets::SceneKey).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once. Only for the frame loop's start-up section, start-up code and tests:
    // called from a component's hook it would tear down the caller's own scene.
    static Scene& LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Queues the unload of a loaded scene (never the persistent one).
    static void UnloadScene(Scene& scene);
    // An empty scene created at once (start-up code and tests).
    static Scene& CreateScene(const std::string& name);

    static Scene& ActiveScene();
    static void SetActiveScene(Scene& scene);
    static Scene& PersistentScene();
    // Loaded scenes in load order, without the persistent scene.
    static std::vector<Scene*> LoadedScenes();
    static Scene* GetSceneByName(const std::string& name);
    static bool HasPendingLoads();

    // Moves a root object (and its children) into the persistent scene. A child object
    // cannot survive without its parent: that is logged and ignored.
    static void DontDestroyOnLoad(SceneObject& object);

    // Raised after a scene's objects were built and woken, before their Start.
    static Event<Scene&, LoadSceneMode>& SceneLoaded();
    static Event<Scene&>& SceneUnloaded();

    // First component of type T (subtypes included) on an active object, searching the
    // persistent scene first and then the loaded scenes in order; null when none.
    template <class T>
    static T* FindFirstObjectOfType() {
        T* found = nullptr;
        ForEachActiveObject([&found](SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> all;
        ForEachActiveObject([&all](SceneObject& o) {
            auto more = o.GetComponents<T>();
            all.insert(all.end(), more.begin(), more.end());
            return true;
        });
        return all;
    }

    // Frame loop only.
    static void ProcessPendingLoads();
    // Destroys every scene and forgets pending loads (engine start and shutdown).
    static void Reset();

private:
    // Visits active objects in scene order while the visitor returns true.
    static void ForEachActiveObject(const std::function<bool(SceneObject&)>& visitor);
};

}  // namespace engine
