/*
 * Implements the parts of a handle that look into its operation or the scene manager. An empty
 * handle gives empty results rather than failing, except when it is awaited.
 */
#include "engine/assets/AddressableHandle.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Takes the shared pointer by value so that the suspended coroutine keeps the operation alive
// after the handle is gone.
Task<void> AwaitOperation(std::shared_ptr<detail::AddressableOperation> op) {
    if (op == nullptr) {
        throw std::logic_error("awaiting an empty addressable handle");
    }
    co_await op->done.GetTask();
}

}  // namespace

const std::string& AddressableHandle::Key() const {
    static const std::string kNone;
    return _op != nullptr ? _op->key : kNone;
}

const std::vector<std::shared_ptr<Asset>>& AddressableHandle::Results() const {
    static const std::vector<std::shared_ptr<Asset>> kNone;
    return _op != nullptr ? _op->assets : kNone;
}

Scene* AddressableHandle::GetScene() const {
    int handle = 0;
    if (_op != nullptr && _op->kind == detail::AddressableKind::Scene) {
        // An activation has no scene handle of its own and uses that of the load it acted on.
        handle = _op->sceneHandle;
    } else if (_op != nullptr && _op->scene != nullptr && _op->kind == detail::AddressableKind::SceneActivation) {
        handle = _op->scene->sceneHandle;
    }
    if (handle == 0) {
        return nullptr;
    }
    // Looked up by number each time, so a scene that has since been unloaded gives null, not a
    // stale pointer.
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (scene->Handle() == handle) {
            return scene;
        }
    }
    return nullptr;
}

Task<void> AddressableHandle::Completion() const { return AwaitOperation(_op); }

}  // namespace engine
