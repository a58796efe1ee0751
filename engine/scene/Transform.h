#pragma once
// Transform: the pose of a scene object and its place in the hierarchy. The local pose
// (position, rotation, scale) is stored; the world pose is composed through the parents
// when first asked after a change and kept until the next change of this transform or an
// ancestor (an edit marks the subtree below it stale). Children are ordered; the order is
// the scene order of updates.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
public:
    Transform* Parent() const { return _parent; }
    // Moves this object under `parent` (null: to the root of its scene). With
    // `worldPositionStays` the world pose is kept, else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    // Room for `count` children, so that moving up to that many under this one allocates nothing.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    Transform* GetChild(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name; a path "a/b" walks down.
    Transform* Find(std::string_view path) const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        MarkWorldStale();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion r) {
        _localRotation = r;
        MarkWorldStale();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        MarkWorldStale();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const { return World()._position; }
    void SetPosition(Vector3 world);
    Quaternion Rotation() const { return World()._rotation; }
    void SetRotation(Quaternion world);
    Vector3 LossyScale() const { return World()._scale; }
    // Changes whenever the world pose does, so that what is derived from it (a collider's
    // world shape) can tell whether it is still current.
    std::uint64_t PoseVersion() const { return World()._version; }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

private:
    friend class SceneObject;
    friend class Lifecycle;

    struct WorldPose {
        Vector3 _position;
        Quaternion _rotation;
        Vector3 _scale = Vector3::One();
        std::uint64_t _version = 0;
    };

    const WorldPose& World() const {
        if (_worldStale) {
            ComposeWorld();
        }
        return _world;
    }
    void ComposeWorld() const;
    // A stale transform has only stale descendants, so the walk stops at one.
    void MarkWorldStale();

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    mutable WorldPose _world;
    mutable bool _worldStale = true;
};

}  // namespace engine
