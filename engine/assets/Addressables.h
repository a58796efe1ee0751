#pragma once
// The addressable asset system: assets, templates and scenes asked for by address or label
// (see AddressableCatalog) and delivered asynchronously through handles.
//
// Every request joins one queue and operations complete in request order, each at the
// SetCompletionFrames()-th pump after its request (the first, unless set); with 0 it completes
// inside the request itself when nothing requested earlier is still waiting. Scene loads,
// activations and unloads change the scene list and so only ever complete inside the pump,
// which the frame loop runs right after the queued scene loads, where that is safe.
//
// A load holds a reference until its handle is released, exactly once: a second release is
// logged as an error and refused. Releasing an instantiation destroys its object, releasing a
// scene load unloads its scene, and releasing an operation that has not completed cancels it.
// ReferenceCount() tells what is still held, which is how leaks show.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AddressableCatalog.h"
#include "engine/assets/AddressableHandle.h"
#include "engine/assets/AddressableOperation.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneManager.h"  // LoadSceneMode
#include "engine/types/TypeName.h"

namespace engine {

class SceneObject;
class Template;
class Transform;

class Addressables {
public:
    // The catalogue is read from the "catalog" document on first use; entries added here
    // (tests, tools) join it until Reset.
    static void AddEntry(AddressableEntry entry);
    // The catalogue knows `key` as an address or a label.
    static bool HasKey(const std::string& key);
    // The asset at address `key`, loaded at once (the blocking wait of a load); null when the
    // address is unknown or the asset cannot be read.
    static std::shared_ptr<Asset> LoadAssetNow(const std::string& key);

    // Loads the asset at `key` as a T (a Template for object templates).
    template <class T>
    static AddressableHandle LoadAssetAsync(const std::string& key) {
        return LoadAssetAsync(key, TypeOf<T>());
    }
    // Loads every T whose address or label is `key`, in catalogue order; assets of other
    // types under the label are left out.
    template <class T>
    static AddressableHandle LoadAssetsAsync(const std::string& key) {
        return LoadAssetsAsync(key, TypeOf<T>());
    }
    static AddressableHandle LoadAssetAsync(const std::string& key, AddressableType type);
    static AddressableHandle LoadAssetsAsync(const std::string& key, AddressableType type);
    // Builds an instance of the template at `key` at a world position and rotation, under
    // `parent` when one is given (a parent destroyed meanwhile fails the operation).
    static AddressableHandle InstantiateAsync(const std::string& key, Vector3 position = {},
                                              Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr);
    // Loads the scene at `key`. Without activation the scene is only built once
    // ActivateSceneAsync runs. Operations complete in request order whatever their priority;
    // the priority is kept for the caller.
    static AddressableHandle LoadSceneAsync(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single,
                                            bool activateOnLoad = true, int priority = 100);
    static AddressableHandle ActivateSceneAsync(const AddressableHandle& sceneLoad);
    // Unloads the scene of a scene load and, once it is gone, releases that load's handle.
    static AddressableHandle UnloadSceneAsync(const AddressableHandle& sceneLoad,
                                              UnloadSceneOptions options = UnloadSceneOptions::None);

    // Lets go of what the handle holds. An empty handle is ignored; a handle released before
    // is logged as a double release and refused. Returns whether this call released it.
    static bool Release(const AddressableHandle& handle);

    // A dormant copy of the template, built once under an inactive object of the persistent
    // scene: nothing in it ever wakes, but its components carry the template's field values.
    static SceneObject& Prototype(const std::shared_ptr<const Template>& source);

    // Handles of `key` (or of every key) that hold a reference: requested, not failed, not
    // released, and for instantiations with their object still alive.
    static int ReferenceCount(const std::string& key);
    static int ReferenceCount();
    // Releases refused because the handle had been released already.
    static int DoubleReleaseCount();

    static void SetCompletionFrames(int frames);
    // Makes every later operation on `key` fail with `message` (tests).
    static void FailKey(const std::string& key, std::string message);

    // Frame loop only: one pump.
    static void Update();
    // Forgets operations, the catalogue, failures and prototypes (engine start and shutdown).
    static void Reset();

private:
    template <class T>
    static AddressableType TypeOf() {
        return AddressableType{SimpleTypeName<T>(), [](const Asset& asset) {
                                   if constexpr (std::is_base_of_v<T, Asset>) {
                                       return true;
                                   } else {
                                       return dynamic_cast<const T*>(&asset) != nullptr;
                                   }
                               }};
    }
};

}  // namespace engine
