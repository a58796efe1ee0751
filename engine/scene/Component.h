#pragma once
// Component: behaviour attached to a scene object. The engine calls its hooks:
//   Awake        once, when its object is first active (after a whole scene or template is built)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first Update (in the frame's start-up section)
//   Update       every frame while active and enabled, in scene order
//   LateUpdate   every frame, after tasks and routines resumed
//   OnDisable    each time it stops being active and enabled (and before OnDestroy)
//   OnDestroy    once, when destroyed, if Awake ran
//   OnTransformParentChanged  when its object or an ancestor moved under another parent
// The frame walks only the components whose type overrides Update (LateUpdate): the base
// hook, run once, takes the component off that walk, so an override never calls it. Taking
// those walks again after an edit skips every subtree that holds none of them.
// Trigger and application hooks come from the physics step and the platform.

#include <cstdint>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/RoutineSet.h"
#include "engine/tasks/Task.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;

    // The component's own switch; a disabled component gets no Update and no OnEnable.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component: it runs at once up to its first wait and
    // stops when the component is disabled or destroyed. Refused (logged) while inactive.
    void StartRoutine(Task<void> routine);
    void StopAllRoutines() { _routines.StopAll(); }
    std::size_t RoutineCount() const { return _routines.Count(); }

    // The name this component's type is registered under ("" for unregistered types).
    const std::string& TypeName() const { return _typeName; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _overridesUpdate = false; }
    virtual void LateUpdate() { _overridesLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class Physics;  // trigger hooks
    friend class Transform;  // parent-changed hook
    friend class TypeRegistry;

    // What the update passes read, together.
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableHooked = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyRequested = false;
    // Until the base hook runs, the type is taken to override it.
    bool _overridesUpdate = true;
    bool _overridesLateUpdate = true;
    // On an update pass's list once the lists are next taken: started, alive, and overriding
    // Update or LateUpdate. Counted in its object's and every ancestor's hooked count.
    bool _hooked = false;
    bool _startQueued = false;      // in the start queue
    std::uint64_t _awakeOrder = 0;  // when its Awake ran, among all components
    std::string _typeName;
    RoutineSet _routines;
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

}  // namespace engine
