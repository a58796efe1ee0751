/*
 * Moves transforms through the hierarchy and converts between local and world poses. The world
 * setters translate into the parent's space and go through the local setters, which mark the
 * subtree stale; the next read composes the pose again through the parents. A transform with a
 * parent is listed among that parent's children, one without among the roots of its scene, and
 * SetParent keeps these lists in step with the parent pointer.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // A cycle would leave the upward walks in Root and IsChildOf without an end.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot parent '" + GetSceneObject().Name() + "' under its own descendant");
        return;
    }
    // The pose and the active state are read before any link changes, because both depend on the
    // old parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasActive = GetSceneObject().ActiveInHierarchy();

    SceneObject& self = GetSceneObject();
    // What the update lists hold below this object now counts under the new parents.
    const std::int32_t hooked = self._hookedBelow;
    if (_parent != nullptr) {
        Lifecycle::AddHookedBelow(_parent->GetSceneObject(), -hooked);
        std::erase(_parent->_children, this);
    } else {
        std::erase(self.GetScene()._roots, &self);
    }
    _parent = parent;
    MarkWorldStale();
    SceneObject::HierarchyEdited();
    if (parent != nullptr) {
        Scene& target = parent->GetSceneObject().GetScene();
        // The object is already off its old list when it changes scene, and joins the new parent's
        // children only afterwards.
        if (&target != &self.GetScene()) {
            Lifecycle::MoveToScene(self, target);
        }
        parent->_children.push_back(this);
        Lifecycle::AddHookedBelow(parent->GetSceneObject(), hooked);
    } else {
        self.GetScene()._roots.push_back(&self);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        // Scales multiply per axis, so dividing undoes the parent: a world scale of 6 under a
        // parent scale of 2 needs a local 3. Where the parent's scale is 0 no local value can
        // restore it, and the world scale is used as it is.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    Lifecycle::HierarchyChanged();
    Lifecycle::ActiveChanged(self, wasActive);
    // By index: a hook may add components or children while the walk runs.
    auto send = [](auto& next, SceneObject& object) -> void {
        // The size is read again on each pass, and c refers to the component itself rather than to
        // its slot, so the list may grow under a hook.
        for (std::size_t i = 0; i < object.Components().size(); ++i) {
            Component& c = *object.Components()[i];
            if (c._awoken && c.IsAlive()) {
                Lifecycle::Invoke(c, "OnTransformParentChanged", [&c] { c.OnTransformParentChanged(); });
            }
        }
        object.ForEachChild([&next](SceneObject& child) { next(next, child); });
    };
    send(send, self);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr) {
        t = t->_parent;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent != nullptr) {
        const auto& siblings = _parent->_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    const auto& roots = GetSceneObject().GetScene().RootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &GetSceneObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        // The index counts in the list without the item: with a, b, c, moving a to 1 gives b, a,
        // c. A negative index means the front, one past the end means the end.
        std::erase(list, item);
        std::size_t at = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (_parent != nullptr) {
        move(_parent->_children, this);
    } else {
        move(GetSceneObject().GetScene()._roots, &GetSceneObject());
    }
    Lifecycle::HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    // The count still includes this transform, so it is one more than the shortened list holds and
    // SetSiblingIndex clamps it to the end.
    std::size_t count = _parent != nullptr ? _parent->_children.size() : GetSceneObject().GetScene().RootObjects().size();
    SetSiblingIndex(static_cast<int>(count));
}

Transform* Transform::Find(std::string_view path) const {
    std::string_view head = path.substr(0, path.find('/'));
    for (Transform* child : _children) {
        if (child->GetSceneObject().Name() != head) {
            continue;
        }
        if (head.size() == path.size()) {
            return child;
        }
        // A failed descent goes on to the next sibling: for "a/b" a second "a" is tried when the
        // first has no "b". The path has a slash at head.size() here, so the substr stays in
        // range.
        if (Transform* found = child->Find(path.substr(head.size() + 1))) {
            return found;
        }
    }
    return nullptr;
}

void Transform::ComposeWorld() const {
    // The same composition, in the same order, as walking up the parents at every ask.
    static std::uint64_t s_nextVersion = 1;
    if (_parent != nullptr) {
        // Composes a stale parent first, and so on upwards, so no transform is marked fresh under
        // a stale parent.
        const WorldPose& parent = _parent->World();
        _world._scale = Vector3::Scale(parent._scale, _localScale);
        _world._rotation = parent._rotation * _localRotation;
        _world._position = parent._position + parent._rotation * Vector3::Scale(parent._scale, _localPosition);
    } else {
        _world._scale = _localScale;
        _world._rotation = _localRotation;
        _world._position = _localPosition;
    }
    // One counter serves all transforms and starts at 1, so no two compositions share a version
    // and none gets the initial 0.
    _world._version = s_nextVersion++;
    _worldStale = false;
}

void Transform::MarkWorldStale() {
    if (_worldStale) {
        return;
    }
    _worldStale = true;
    for (Transform* child : _children) {
        child->MarkWorldStale();
    }
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    // Solves world = parent * local for the local part. Quaternion products do not commute, so the
    // inverse has to stand on the left.
    SetLocalRotation(_parent != nullptr ? _parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotation() * Vector3::Scale(LossyScale(), local);
    return Position() + p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse: shift, rotation, scale. With position 5, scale 2 and no
    // rotation, 9 becomes 2. On an axis of scale 0 the coordinate is lost, and 0 is returned for
    // it.
    Vector3 d = Rotation().Inverse() * (world - Position());
    Vector3 s = LossyScale();
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

}  // namespace engine
