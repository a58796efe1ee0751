#pragma once
// Engine-internal: the world that owns the scenes, and the bookkeeping that calls component
// hooks at the right moments (awake batches, pending starts, enable and disable, deferred
// destruction, the ordered update list). Game code never includes this.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
enum class LoadSceneMode;

class Lifecycle {
public:
    // While a batch is open, new components are not woken; closing the outermost batch wakes
    // every object created in it, in creation order, so that all of a scene's objects exist
    // (and can be found) before the first Awake runs.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Scenes
    static Scene& NewScene(const std::string& name);
    static std::vector<std::unique_ptr<Scene>>& Scenes();  // [0] is the persistent scene
    static Scene*& Active();
    static Event<Scene&, LoadSceneMode>& LoadedEvent();
    static Event<Scene&>& UnloadedEvent();
    static void DestroySceneNow(Scene& scene);

    // Objects and components
    static SceneObject& NewObject(std::string name, Scene& scene);
    static void ObjectAdded(SceneObject& object);
    static void ComponentAdded(Component& component);
    static void ActiveChanged(SceneObject& object, bool wasActive);
    static void EnabledChanged(Component& component);
    static void HierarchyChanged();
    // Adds `delta` to the hooked count of `object` and of each of its ancestors.
    static void AddHookedBelow(SceneObject& object, std::int32_t delta);
    static void MoveToScene(SceneObject& object, Scene& scene);

    static void RequestDestroy(SceneObject& object);
    static void RequestDestroy(Component& component);
    // False while no object waits for its destruction (nor is being destroyed): then no object
    // has one requested, of its own or by an ancestor.
    static bool ObjectDestroyPending();

    // Frame sections
    static void RunPendingStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunDestroys();
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();
    // Calls `hook` on every active, enabled component in scene order.
    static void ForEachActive(const std::function<void(Component&)>& hook);

    // Calls one hook, logging what it throws so that one failure does not stop the frame.
    static void Invoke(Component& component, const char* hookName, const std::function<void()>& hook);

    // Destroys every scene and resets all bookkeeping (engine start and shutdown).
    static void Reset();

    // One place in a hook's list: the component and its object, which never changes, so the
    // pass reaches both without loading one to find the other.
    struct HookEntry {
        Component* component;
        SceneObject* owner;
    };

private:
    // Calls `hook` on the components of `list` (one hook's list) that can run now; those whose
    // base hook ran (their type does not override it) leave the list after the pass.
    template <class Hook>
    static void Pass(std::vector<HookEntry>& list, bool Component::*overrides, Hook&& hook);
    static bool CanRun(const Component& component);
    static bool CanRun(const HookEntry& entry);
    static void SetHooked(Component& component, bool hooked);
    static void RefreshHookLists();
    static void Wake(SceneObject& object);
    // The start queue (see the world's): a component that has just woken, one woken before
    // that may be ready to start now, and the queueing of either.
    static void MarkAwoken(Component& component);
    static void QueueStartIfWaiting(Component& component);
    static void QueueStart(Component& component);
    static void Disable(SceneObject& object);
    static void DestroyObjectNow(SceneObject& object);
    static void DestroyComponentNow(Component& component);
    static const std::vector<Component*>& Order();
};

}  // namespace engine
