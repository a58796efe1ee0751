/*
 * Implements the parts of a scene node that touch its Transform, its components and Lifecycle.
 * Parent and child links live in the Transform, so hierarchy questions go through it, while
 * creation, activation and destruction are passed on to Lifecycle once the node's own state is up
 * to date.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

// The Transform is wired by hand instead of through AddComponent, so Lifecycle::ComponentAdded is
// not called for it. It goes in first, which keeps it at index 0 of the components.
SceneObject::SceneObject(std::string name, Scene& scene) : _scene(&scene) {
    SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform->_owner = this;
    transform->_typeName = "Transform";
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->GetSceneObject().GetScene() : SceneManager::ActiveScene();
    SceneObject& object = Lifecycle::NewObject(std::move(name), scene);
    if (parent != nullptr) {
        // Attached before ObjectAdded, so that Lifecycle meets the object already in its place in
        // the hierarchy.
        object.GetTransform().SetParent(parent, false);
    }
    Lifecycle::ObjectAdded(object);
    return object;
}

bool SceneObject::IsDead(const Component& c) { return !c.IsAlive(); }

// Stores the answer with the current generation. Objects start at generation 0 and the counter at
// 1, so the first question always comes here.
bool SceneObject::ComposeActiveInHierarchy() const {
    const Transform* parent = _transform->Parent();
    // The parent keeps its own answer, so siblings ask up the chain only once.
    _activeInHierarchy = _activeSelf && (parent == nullptr || parent->GetSceneObject().ActiveInHierarchy());
    _activeGeneration = s_hierarchyGeneration;
    return _activeInHierarchy;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Taken before the flag changes. Under an inactive parent this is false, and the object stays
    // inactive in the hierarchy whichever way its own flag goes.
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    // Must come before ActiveChanged, or ActiveInHierarchy would still give the answer kept from
    // before the change.
    HierarchyEdited();
    Lifecycle::ActiveChanged(*this, wasActive);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // Stays valid after the move below, since only the owning pointer moves and not the component.
    Component& ref = *component;
    ref._owner = this;
    _components.push_back(std::move(component));
    Lifecycle::ComponentAdded(ref);
    return ref;
}

std::vector<SceneObject*> SceneObject::ChildObjects() const {
    std::vector<SceneObject*> children;
    children.reserve(_transform->ChildCount());
    for (Transform* child : _transform->Children()) {
        children.push_back(&child->GetSceneObject());
    }
    return children;
}

std::vector<SceneObject*>& SceneObject::ChildWalkBuffer() {
    // Room for the deepest walks of a scene from the start, so that they do not grow it mid-run.
    static std::vector<SceneObject*> buffer = [] {
        std::vector<SceneObject*> empty;
        empty.reserve(1024);
        return empty;
    }();
    return buffer;
}

// Appends without clearing, because outer walks may still be using the front of the shared buffer.
void SceneObject::AppendChildren(std::vector<SceneObject*>& into) const {
    for (Transform* child : _transform->Children()) {
        into.push_back(&child->GetSceneObject());
    }
}

SceneObject* SceneObject::ParentObject() const {
    Transform* parent = _transform->Parent();
    return parent != nullptr ? &parent->GetSceneObject() : nullptr;
}

void Destroy(SceneObject& object) { Lifecycle::RequestDestroy(object); }

void Destroy(Component& component) {
    // The object keeps a raw pointer to its Transform and uses it without a null check.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("Destroying a Transform is not allowed; destroy its object instead ('" +
                   component.GetSceneObject().Name() + "')");
        return;
    }
    Lifecycle::RequestDestroy(component);
}

}  // namespace engine
