/*
 * Turns calls for instantiating, loading, unloading and activating into request objects and puts
 * them on the caller's queue under the petitioner. Instantiate and LoadScene check the holder's
 * key first and build the request themselves, while UnloadScene and ActivateScene take theirs from
 * the LoadedScene. The task returned is the one the queue gives for that request.
 */
#include "foundation/addressables/AddressableExtensions.h"

namespace foundation {

// The word passed in completes the message, as in "The addressable asset names nothing".
void detail::RequireKey(const InternalAddressableThingBase& holder, const char* what) {
    if (holder.RuntimeKey().empty()) {
        throw std::invalid_argument(std::string("The addressable ") + what + " names nothing");
    }
}

engine::Task<engine::Ref<engine::SceneObject>> AddressableExtensions::Instantiate(
    AddressableLoadQueue& queue, const void* petitioner, const AddressableAsset<engine::Template>& asset,
    engine::Vector3 position, engine::Quaternion rotation, engine::Transform* parent, engine::CancellationToken token) {
    // This function is not a coroutine, so the exception reaches the caller directly instead of
    // ending up in the task.
    detail::RequireKey(asset, "asset");
    auto request = std::make_shared<InstantiateAsset>(asset, position, rotation, parent, std::move(token));
    return queue.Enqueue<InstantiateAsset::ResultType>(petitioner, std::move(request));
}

engine::Task<LoadedScene> AddressableExtensions::LoadScene(AddressableLoadQueue& queue, const void* petitioner,
                                                           const AddressableScene& scene, engine::LoadSceneMode mode,
                                                           bool activateOnSceneLoad, engine::CancellationToken token) {
    detail::RequireKey(scene, "scene");
    // Qualified because inside this class plain LoadScene means the member function, not the
    // request type.
    auto request = std::make_shared<foundation::LoadScene>(scene, mode, activateOnSceneLoad, std::move(token));
    return queue.Enqueue<LoadedScene>(petitioner, std::move(request));
}

engine::Task<UnloadedScene> AddressableExtensions::UnloadScene(AddressableLoadQueue& queue, const void* petitioner,
                                                               const LoadedScene& scene, engine::UnloadSceneOptions options,
                                                               engine::CancellationToken token) {
    return queue.Enqueue<UnloadedScene>(petitioner, scene.Unload(options, std::move(token)));
}

// Calling Activate only builds the request; the scene is activated when the queue runs it.
engine::Task<engine::Scene*> AddressableExtensions::ActivateScene(AddressableLoadQueue& queue, const void* petitioner,
                                                                  const LoadedScene& scene, engine::CancellationToken token) {
    return queue.Enqueue<engine::Scene*>(petitioner, scene.Activate(std::move(token)));
}

}  // namespace foundation
