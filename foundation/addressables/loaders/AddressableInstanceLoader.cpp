/*
 * Replaces the base loader's plain load with an instantiation under the loader's own object. The
 * result pairs the instance with a disposer that destroys it, so the base class's release rules
 * also govern the instance's lifetime.
 */
#include "foundation/addressables/loaders/AddressableInstanceLoader.h"

#include "engine/types/TypeRegistry.h"

#include <memory>

namespace foundation {

void AddressableInstanceLoader::DestroyOnDispose::Dispose() {
    if (engine::SceneObject* instance = _go.Get()) {
        engine::Destroy(*instance);
    }
    // Makes a second Dispose do nothing; an instance destroyed elsewhere is skipped by the null
    // check above.
    _go.Reset();
}

engine::Task<AddressableInstanceLoader::LoadResult> AddressableInstanceLoader::Enqueue(AddressableLoadQueue& queue,
                                                                                       AddressableAsset<engine::Template> asset) {
    return InstantiateAndKeep(&queue, std::move(asset));
}

engine::Task<AddressableInstanceLoader::LoadResult> AddressableInstanceLoader::InstantiateAndKeep(
    AddressableLoadQueue* queue, AddressableAsset<engine::Template> asset) {
    // The position and rotation are read when this line runs, so later setter calls affect only
    // later loads.
    engine::Ref<engine::SceneObject> instance = co_await AddressableExtensions::Instantiate(
        *queue, Petitioner(), asset, _localPosition, _localRotation, &GetTransform());
    co_return LoadResult(instance, std::make_unique<DestroyOnDispose>(instance));
}

void AddressableInstanceLoader::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<AddressableInstanceLoader>("AddressableInstanceLoader")
        .Field("_localPosition", &AddressableInstanceLoader::_localPosition)
        .Field("_localRotation", &AddressableInstanceLoader::_localRotation);
}

}  // namespace foundation
