#pragma once
// Engine-internal: one addressable operation as the system keeps it, shared by every handle
// copied from the one the request returned. Game code reaches it only through
// AddressableHandle.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"  // LoadSceneMode
#include "engine/tasks/Task.h"

namespace engine {

class SceneObject;
class Transform;

enum class AddressableStatus { Pending, Succeeded, Failed };
// The engine keeps nothing embedded in a scene beyond its objects, so both unload alike.
enum class UnloadSceneOptions { None, UnloadAllEmbeddedSceneObjects };

// The type a load asks for: its name for messages and the test an asset must pass.
struct AddressableType {
    std::string name;
    std::function<bool(const Asset&)> accepts;
};

namespace detail {

enum class AddressableKind { Asset, AssetList, Instance, Scene, SceneActivation, SceneUnload };

struct AddressableOperation {
    AddressableKind kind = AddressableKind::Asset;
    std::string key;
    AddressableStatus status = AddressableStatus::Pending;
    std::exception_ptr error;
    // Pumps still to pass before the operation may complete.
    int framesLeft = 0;
    // Loads hold a reference until released; scene unloads and activations hold none.
    bool counted = true;
    bool released = false;

    // What was asked for.
    AddressableType type;
    Vector3 position;
    Quaternion rotation;
    bool hasParent = false;
    Ref<Transform> parent;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool activateOnLoad = true;
    int priority = 0;
    std::shared_ptr<AddressableOperation> scene;  // the scene load an activation or unload acts on
    bool unloadRequested = false;

    // What it produced.
    std::shared_ptr<Asset> asset;
    std::vector<std::shared_ptr<Asset>> assets;
    Ref<SceneObject> instance;
    std::string sceneKey;
    int sceneHandle = 0;  // 0 until the scene is built

    TaskCompletionSource<void> done;
};

}  // namespace detail
}  // namespace engine
