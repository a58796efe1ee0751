#pragma once
// SceneObject: a named node of a scene with a tag, a layer, an active flag, a Transform and
// an ordered list of components. Scenes own their objects; code holds Ref<> handles.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/CachedCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Scene;
class Transform;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    // A new, active object with only a Transform, in the active scene (or under `parent`,
    // in the parent's scene).
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const {
        return _activeGeneration == s_hierarchyGeneration ? _activeInHierarchy : ComposeActiveInHierarchy();
    }
    // Every change of an object's own active flag or of a parent calls this: the answers of
    // ActiveInHierarchy kept since then are stale.
    static void HierarchyEdited() { ++s_hierarchyGeneration; }
    static std::uint64_t HierarchyGeneration() { return s_hierarchyGeneration; }
    void SetActive(bool active);
    bool IsDestroyRequested() const { return _destroyRequested; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // First component that is a T (subtypes included), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = CachedCast<T>(c.get()); t != nullptr && !IsDead(*c)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* t = CachedCast<T>(c.get()); t != nullptr && !IsDead(*c)) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Depth first through this object and its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    std::vector<SceneObject*> ChildObjects() const;
    // Calls `visit(SceneObject&)` for each child as the children stand now: children added,
    // moved or destroyed meanwhile do not change the walk. A `visit` that returns false stops
    // it, and then ForEachChild returns false. Walks share one buffer, nested or not, so once
    // it has grown a walk allocates nothing.
    template <class Visit>
    bool ForEachChild(Visit&& visit) const;
    SceneObject* ParentObject() const;

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Transform;

    SceneObject(std::string name, Scene& scene);
    static bool IsDead(const Component& c);
    bool ComposeActiveInHierarchy() const;
    static std::vector<SceneObject*>& ChildWalkBuffer();
    void AppendChildren(std::vector<SceneObject*>& into) const;

    // What the update passes read of a component's object, first.
    bool _destroyRequested = false;
    // ActiveInHierarchy as of a hierarchy generation: the frame asks it of every component
    // it visits, and between edits of the hierarchy the answer stands.
    mutable bool _activeInHierarchy = false;
    mutable std::uint64_t _activeGeneration = 0;
    // Components on this object and its descendants that the update passes' lists hold (see
    // Component::_hooked): a subtree without any is not walked when the lists are taken again.
    std::int32_t _hookedBelow = 0;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the Transform
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    static inline std::uint64_t s_hierarchyGeneration = 1;
};

// Destruction is deferred to the end of the frame; handles stay valid until then. The
// object's children go with it. A Transform cannot be destroyed on its own.
void Destroy(SceneObject& object);
void Destroy(Component& component);

}  // namespace engine

namespace engine {

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (SceneObject* child : ChildObjects()) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) {
        return found;
    }
    found = GetComponents<T>();
    for (SceneObject* child : ChildObjects()) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->ParentObject()) {
        if (T* found = o->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

template <class Visit>
bool SceneObject::ForEachChild(Visit&& visit) const {
    std::vector<SceneObject*>& buffer = ChildWalkBuffer();
    const std::size_t base = buffer.size();
    // Back to where this walk found the buffer, however it ends.
    struct Restore {
        std::vector<SceneObject*>& buffer;
        std::size_t size;
        ~Restore() { buffer.resize(size); }
    } restore{buffer, base};
    AppendChildren(buffer);
    const std::size_t end = buffer.size();
    for (std::size_t i = base; i < end; ++i) {
        // By index and re-read: a nested walk may grow the buffer and move it.
        SceneObject& child = *buffer[i];
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, SceneObject&>, bool>) {
            if (!visit(child)) {
                return false;
            }
        } else {
            visit(child);
        }
    }
    return true;
}

}  // namespace engine
