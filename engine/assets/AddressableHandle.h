#pragma once
// AddressableHandle: the caller's view of one addressable operation. Copies name the same
// operation. A load keeps what it produced until its handle is released through
// Addressables::Release, once; the system counts the handles still held per key, so a load
// that is never released shows as a reference that stays.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AddressableOperation.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {

class Scene;
class SceneObject;

class AddressableHandle {
public:
    AddressableHandle() = default;
    explicit AddressableHandle(std::shared_ptr<detail::AddressableOperation> operation) : _op(std::move(operation)) {}

    // Names an operation (which may since have been released).
    explicit operator bool() const { return _op != nullptr; }
    // Names an operation that has not been released.
    bool IsValid() const { return _op != nullptr && !_op->released; }
    bool IsDone() const { return _op != nullptr && _op->status != AddressableStatus::Pending; }
    AddressableStatus Status() const { return _op != nullptr ? _op->status : AddressableStatus::Failed; }
    std::exception_ptr Error() const { return _op != nullptr ? _op->error : nullptr; }
    // The key the operation was asked for ("" for an empty handle).
    const std::string& Key() const;
    int Priority() const { return _op != nullptr ? _op->priority : 0; }

    // A single-asset load's asset, null until it succeeded.
    std::shared_ptr<Asset> Result() const { return _op != nullptr ? _op->asset : nullptr; }
    template <class T>
    std::shared_ptr<T> ResultAs() const {
        return std::dynamic_pointer_cast<T>(Result());
    }
    // A label load's assets, in catalogue order.
    const std::vector<std::shared_ptr<Asset>>& Results() const;
    // An instantiation's object; reads null once the object is destroyed.
    Ref<SceneObject> Instance() const { return _op != nullptr ? _op->instance : Ref<SceneObject>(); }
    // A scene load's scene once it is built (a scene loaded without activation is built when
    // activated), or the scene an activation built; null before and after it is loaded.
    Scene* GetScene() const;

    // Resumes once the operation has ended, rethrowing its error. A released operation ends
    // with OperationCanceledException.
    Task<void> Completion() const;

    friend bool operator==(const AddressableHandle& a, const AddressableHandle& b) { return a._op == b._op; }

private:
    friend class Addressables;
    std::shared_ptr<detail::AddressableOperation> _op;
};

}  // namespace engine
