#pragma once
// Instantiates an object template under its own object, at its local position and rotation;
// the instance is destroyed when the loader lets go of it.

#include "engine/assets/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "foundation/IDisposable.h"
#include "foundation/addressables/loaders/AAddressableLoader.h"

namespace foundation {

class AddressableInstanceLoader final : public AAddressableLoader<engine::Template, engine::Ref<engine::SceneObject>> {
public:
    // Destroys the instance when disposed.
    struct DestroyOnDispose final : IDisposable {
        explicit DestroyOnDispose(engine::Ref<engine::SceneObject> go) : _go(std::move(go)) {}
        void Dispose() override;

        engine::Ref<engine::SceneObject> _go;
    };

    engine::Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(engine::Vector3 position) { _localPosition = position; }
    engine::Quaternion Rotation() const { return _localRotation; }
    void SetRotation(engine::Quaternion rotation) { _localRotation = rotation; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    engine::Task<LoadResult> Enqueue(AddressableLoadQueue& queue, AddressableAsset<engine::Template> asset) override;
    void SetValue(engine::Ref<engine::SceneObject>) override {}

private:
    engine::Task<LoadResult> InstantiateAndKeep(AddressableLoadQueue* queue, AddressableAsset<engine::Template> asset);

    engine::Vector3 _localPosition;
    engine::Quaternion _localRotation;
};

}  // namespace foundation
