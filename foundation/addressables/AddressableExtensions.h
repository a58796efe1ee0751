#pragma once
// The operations the game queues addressable work with: each builds a fresh request, enqueues
// it on the given queue for the petitioner and returns what the queue hands back, so nothing
// starts before the queue's next pump and the request's error or cancellation reaches the
// caller unchanged. A holder without a key throws std::invalid_argument at once and queues
// nothing.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"  // LoadSceneMode
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/types/TypeName.h"
#include "foundation/addressables/AddressableLoadQueue.h"
#include "foundation/addressables/keys/AddressableAsset.h"
#include "foundation/addressables/keys/AddressableLabel.h"
#include "foundation/addressables/keys/AddressableScene.h"
#include "foundation/addressables/keys/AddressableValue.h"
#include "foundation/addressables/requests/ActivateScene.h"
#include "foundation/addressables/requests/InstantiateAsset.h"
#include "foundation/addressables/requests/LoadAsset.h"
#include "foundation/addressables/requests/LoadAssets.h"
#include "foundation/addressables/requests/LoadScene.h"
#include "foundation/addressables/requests/LoadedScene.h"
#include "foundation/addressables/requests/LoadedValue.h"
#include "foundation/addressables/requests/UnloadScene.h"

namespace foundation {
namespace detail {

void RequireKey(const InternalAddressableThingBase& holder, const char* what);

// Internal linkage: clang's function sanitizer cannot build a coroutine that is an inline
// (COMDAT) function.
namespace {

template <class T>
engine::Task<engine::Ref<T>> ComponentOf(engine::Task<engine::Ref<engine::SceneObject>> instantiation, std::string key) {
    engine::Ref<engine::SceneObject> instance = co_await instantiation;
    engine::SceneObject& object = *instance;
    if (T* component = object.GetComponent<T>()) {
        co_return engine::Ref<T>(component);
    }
    std::string message = "Attempted to instantiate '" + object.Name() + "' at '" + key + "'," +
                          " but it does not have the requested '" + engine::SimpleTypeName<T>() + "'.";
    engine::Destroy(object);
    throw std::logic_error(message);
}

}  // namespace
}  // namespace detail

class AddressableExtensions {
public:
    template <class T>
    static engine::Task<LoadedValue<AddressableValue<T>>> Load(AddressableLoadQueue& queue, const void* petitioner,
                                                               const AddressableAsset<T>& asset,
                                                               engine::CancellationToken token = {}) {
        detail::RequireKey(asset, "asset");
        auto request = std::make_shared<LoadAsset<T>>(asset, std::move(token));
        return queue.Enqueue<typename LoadAsset<T>::ResultType>(petitioner, std::move(request));
    }

    // The label is read now: changing the holder afterwards changes nothing queued.
    template <class T>
    static engine::Task<LoadedValue<std::vector<AddressableValue<T>>>> Load(AddressableLoadQueue& queue,
                                                                            const void* petitioner,
                                                                            const AddressableLabel& label,
                                                                            engine::CancellationToken token = {}) {
        detail::RequireKey(label, "label");
        auto request = std::make_shared<LoadAssets<T>>(label, std::move(token));
        return queue.Enqueue<typename LoadAssets<T>::ResultType>(petitioner, std::move(request));
    }

    static engine::Task<engine::Ref<engine::SceneObject>> Instantiate(
        AddressableLoadQueue& queue, const void* petitioner, const AddressableAsset<engine::Template>& asset,
        engine::Vector3 position = {}, engine::Quaternion rotation = engine::Quaternion::Identity(),
        engine::Transform* parent = nullptr, engine::CancellationToken token = {});

    // The instance's T. A template without one leaves no instance behind and fails with
    // std::logic_error "Attempted to instantiate '<name>' at '<key>', but it does not have the
    // requested '<T>'.".
    template <class T>
        requires IsComponentType<T>
    static engine::Task<engine::Ref<T>> Instantiate(AddressableLoadQueue& queue, const void* petitioner,
                                                    const AddressableAsset<T>& asset, engine::Vector3 position = {},
                                                    engine::Quaternion rotation = engine::Quaternion::Identity(),
                                                    engine::Transform* parent = nullptr,
                                                    engine::CancellationToken token = {}) {
        AddressableAsset<engine::Template> objectAsset = asset.template UnsafeTransmute<engine::Template>();
        engine::Task<engine::Ref<engine::SceneObject>> instantiation =
            Instantiate(queue, petitioner, objectAsset, position, rotation, parent, std::move(token));
        return detail::ComponentOf<T>(std::move(instantiation), asset.RuntimeKey());
    }

    static engine::Task<LoadedScene> LoadScene(AddressableLoadQueue& queue, const void* petitioner,
                                               const AddressableScene& scene, engine::LoadSceneMode mode,
                                               bool activateOnSceneLoad, engine::CancellationToken token = {});
    static engine::Task<UnloadedScene> UnloadScene(AddressableLoadQueue& queue, const void* petitioner,
                                                   const LoadedScene& scene, engine::UnloadSceneOptions options,
                                                   engine::CancellationToken token = {});
    static engine::Task<engine::Scene*> ActivateScene(AddressableLoadQueue& queue, const void* petitioner,
                                                      const LoadedScene& scene, engine::CancellationToken token = {});
};

}  // namespace foundation
