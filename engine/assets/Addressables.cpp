/*
 * Runs addressable requests as a queue of operations that complete in request order. A request
 * makes an operation, counts it as held if it is a load, and queues it; Update counts down the
 * frames and drains what is due, and each operation then does its work by kind and ends in success
 * or an error. Release gives back the reference, destroying an instance or unloading a scene. The
 * catalogue, queue, held list and test settings share one System object, which Reset replaces.
 */
#include "engine/assets/Addressables.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "engine/assets/AddressableError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"  // the prototypes' root, made straight in the persistent scene
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using detail::AddressableKind;
using detail::AddressableOperation;
using Operation = std::shared_ptr<AddressableOperation>;

const char* kCatalogKey = "catalog";

struct PrototypeEntry {
    std::shared_ptr<const Template> source;  // held, so no other template reuses its address
    Ref<SceneObject> object;
};

// With completionFrames at 1 a request completes in the next Update; at 0 it may complete inside
// the request itself. The failures map goes from key to the message that key is made to fail with.
struct System {
    AddressableCatalog catalog;
    bool catalogRead = false;
    std::deque<Operation> waiting;  // request order
    std::vector<Operation> held;    // counted operations not yet released or failed
    std::map<std::string, std::string> failures;
    int completionFrames = 1;
    int doubleReleases = 0;
    Ref<SceneObject> prototypeRoot;
    std::map<const Template*, PrototypeEntry> prototypes;
};

System& S() {
    static System system;
    return system;
}

AddressableCatalog& Catalog() {
    System& s = S();
    if (!s.catalogRead) {
        // Set before the read is tried, so a missing or unreadable catalogue is looked for, and
        // reported, once.
        s.catalogRead = true;
        if (!Assets::Exists(kCatalogKey)) {
            return s.catalog;
        }
        const nlohmann::json* document = Assets::Document(kCatalogKey);
        if (document == nullptr) {
            // Every load would fail, one by one and out of sight: the game cannot start.
            Application::ReportFault("The addressable catalogue " + Assets::PathOf(kCatalogKey).string() +
                                     " cannot be read");
            return s.catalog;
        }
        s.catalog = AddressableCatalog::FromDocument(*document, std::string("'") + kCatalogKey + "'");
    }
    return s.catalog;
}

bool IsSceneKind(AddressableKind kind) {
    return kind == AddressableKind::Scene || kind == AddressableKind::SceneActivation || kind == AddressableKind::SceneUnload;
}

void Drop(std::vector<Operation>& list, const AddressableOperation& op) {
    std::erase_if(list, [&op](const Operation& o) { return o.get() == &op; });
}

// Status and error are stored before the completion source is set, so whoever resumes from it sees
// the final state. A failed operation leaves the held list here and counts as no reference, even
// if its handle is not released.
void Finish(AddressableOperation& op, std::exception_ptr error) {
    if (error) {
        op.status = AddressableStatus::Failed;
        op.error = error;
        Drop(S().held, op);
        op.done.TrySetException(std::move(error));
        return;
    }
    op.status = AddressableStatus::Succeeded;
    op.done.TrySetResult();
}

// Lets callers throw their way out: Complete catches the exception and makes it the operation's
// error.
const AddressableEntry& EntryOf(const std::string& key) {
    const AddressableEntry* entry = Catalog().Find(key);
    if (entry == nullptr) {
        throw AddressableError("No addressable asset has the key '" + key + "'");
    }
    return *entry;
}

std::shared_ptr<Asset> LoadEntry(const AddressableEntry& entry) {
    std::shared_ptr<Asset> asset = Assets::Load(entry.asset);
    if (asset == nullptr) {
        throw AddressableError("The asset '" + entry.asset + "' of '" + entry.address + "' could not be loaded from " +
                               Assets::PathOf(entry.asset).string());
    }
    return asset;
}

void LoadOne(AddressableOperation& op) {
    std::shared_ptr<Asset> asset = LoadEntry(EntryOf(op.key));
    // Checked before the asset is stored, so a load of the wrong type leaves the result null.
    if (!op.type.accepts(*asset)) {
        throw AddressableError("The asset of '" + op.key + "' is not a " + op.type.name);
    }
    op.asset = std::move(asset);
}

void LoadList(AddressableOperation& op) {
    std::vector<const AddressableEntry*> entries = Catalog().WithAddressOrLabel(op.key);
    if (entries.empty()) {
        throw AddressableError("No addressable asset has the key or label '" + op.key + "'");
    }
    // Collected in a local list, so a throw part way leaves the operation without results. Assets
    // of another type are passed over: a label on one template and one clip yields just the
    // template when templates are asked for. An asset that cannot be loaded at all fails the whole
    // list.
    std::vector<std::shared_ptr<Asset>> assets;
    for (const AddressableEntry* entry : entries) {
        std::shared_ptr<Asset> asset = LoadEntry(*entry);
        if (op.type.accepts(*asset)) {
            assets.push_back(std::move(asset));
        }
    }
    if (assets.empty()) {
        throw AddressableError("No asset under '" + op.key + "' is a " + op.type.name);
    }
    op.assets = std::move(assets);
}

void Instantiate(AddressableOperation& op) {
    std::shared_ptr<Template> source = std::dynamic_pointer_cast<Template>(LoadEntry(EntryOf(op.key)));
    if (source == nullptr) {
        throw AddressableError("The asset of '" + op.key + "' is not an object template");
    }
    // hasParent tells "no parent was asked for" from "the parent died while the request waited".
    // Without it the instance would quietly appear at the root.
    if (op.hasParent && !op.parent) {
        throw AddressableError("The parent for an instance of '" + op.key + "' was destroyed");
    }
    op.instance = &source->Instantiate(op.position, op.rotation, op.parent.Get());
}

// Scene documents under "scenes/" are loaded by their plain name, so the scene is named as
// one loaded through the scene manager would be.
std::string SceneNameOf(const std::string& sceneKey) {
    // "scenes/Shop" becomes "Shop". A deeper key such as "scenes/town/Shop", or one outside the
    // folder, is returned whole.
    const std::string prefix = "scenes/";
    std::string rest = sceneKey.starts_with(prefix) ? sceneKey.substr(prefix.size()) : sceneKey;
    return rest.find('/') == std::string::npos && sceneKey.starts_with(prefix) ? rest : sceneKey;
}

void BuildScene(AddressableOperation& load) {
    Scene& scene = SceneManager::LoadSceneNow(SceneNameOf(load.sceneKey), load.mode);
    load.sceneHandle = scene.Handle();
}

void LoadSceneOf(AddressableOperation& op) {
    op.sceneKey = EntryOf(op.key).asset;
    // Without activation the load succeeds with just its key resolved and a scene handle of 0,
    // which is what tells Activate that the scene is still to be built.
    if (op.activateOnLoad) {
        BuildScene(op);
    }
}

void Activate(AddressableOperation& op) {
    AddressableOperation& load = *op.scene;
    // The load was queued earlier and so has already ended, but it may have failed, or been
    // released while this operation waited.
    if (load.released || load.status != AddressableStatus::Succeeded) {
        throw AddressableError("The scene of '" + op.key + "' is not loaded");
    }
    // A scene that is already built is left as it is, so activating twice succeeds without loading
    // it again.
    if (load.sceneHandle == 0) {
        BuildScene(load);
    }
}

// An unload waits at the front of the queue until the scene manager has taken the scene away.
bool UnloadFinished(AddressableOperation& op) {
    // Nothing to wait for: the operation goes on to Complete, which reports the cancellation or
    // error.
    if (op.released || op.error || op.scene == nullptr) {
        return true;
    }
    Scene* scene = AddressableHandle(op.scene).GetScene();
    if (scene == nullptr) {
        return true;
    }
    // This runs again on each pump while the scene is still there, so the flag keeps the request
    // to the scene manager to one.
    if (!op.unloadRequested) {
        op.unloadRequested = true;
        SceneManager::UnloadScene(*scene);
    }
    return false;
}

// By now the scene is gone, so the release only drops the load's reference. The check avoids
// counting a double release when the caller let go of the load in the meantime.
void Unload(AddressableOperation& op) {
    if (!op.scene->released) {
        Addressables::Release(AddressableHandle(op.scene));
    }
}

void Run(AddressableOperation& op) {
    switch (op.kind) {
        case AddressableKind::Asset: LoadOne(op); break;
        case AddressableKind::AssetList: LoadList(op); break;
        case AddressableKind::Instance: Instantiate(op); break;
        case AddressableKind::Scene: LoadSceneOf(op); break;
        case AddressableKind::SceneActivation: Activate(op); break;
        case AddressableKind::SceneUnload: Unload(op); break;
    }
}

// The order sets which outcome wins: a release before completion, then an error fixed when the
// request was made, then a failure set through FailKey, and last the work itself. Activations
// carry the key of their scene load, so a failure set for that key reaches them too.
void Complete(AddressableOperation& op) {
    if (op.released) {
        Finish(op, std::make_exception_ptr(OperationCanceledException()));
        return;
    }
    if (op.error) {
        Finish(op, op.error);
        return;
    }
    if (auto failure = S().failures.find(op.key); failure != S().failures.end()) {
        Finish(op, std::make_exception_ptr(AddressableError(failure->second)));
        return;
    }
    try {
        Run(op);
    } catch (...) {
        Finish(op, std::current_exception());
        return;
    }
    Finish(op, nullptr);
}

// Completes what is due, oldest first. Outside the pump, scene operations wait for it.
void Drain(bool inPump) {
    System& s = S();
    while (!s.waiting.empty()) {
        // A copy, not a reference, because it must outlive the pop below.
        Operation op = s.waiting.front();
        // Stops at the first operation that is not due instead of skipping it. A scene operation
        // at the front thus holds back asset loads behind it, which preserves request order.
        if (op->framesLeft > 0 || (!inPump && IsSceneKind(op->kind))) {
            return;
        }
        if (op->kind == AddressableKind::SceneUnload && !UnloadFinished(*op)) {
            return;
        }
        // Off the queue before it completes: what its waiters request lands behind it.
        s.waiting.pop_front();
        Complete(*op);
    }
}

AddressableHandle Request(Operation op) {
    System& s = S();
    op->framesLeft = s.completionFrames;
    // Held before the drain below, so that an operation failing at once can be taken off the list
    // again.
    if (op->counted) {
        s.held.push_back(op);
    }
    s.waiting.push_back(op);
    if (s.completionFrames == 0) {
        // The returned handle is then already done, unless the operation concerns a scene or
        // something ahead of it is still waiting.
        Drain(false);
    }
    return AddressableHandle(std::move(op));
}

Operation NewOperation(AddressableKind kind, const std::string& key) {
    Operation op = std::make_shared<AddressableOperation>();
    op->kind = kind;
    op->key = key;
    return op;
}

// An activation or unload of a handle that is no scene load, or one already released, fails
// at its turn instead of acting on someone else's scene.
Operation SceneFollowUp(AddressableKind kind, const Operation& sceneLoad, const char* what) {
    std::string key = sceneLoad != nullptr ? sceneLoad->key : "";
    Operation op = NewOperation(kind, key);
    op->counted = false;
    if (sceneLoad == nullptr || sceneLoad->released || sceneLoad->kind != AddressableKind::Scene) {
        // The error is only stored here; the operation still goes through the queue and fails
        // there. Its scene pointer stays null, which UnloadFinished allows for.
        op->error = std::make_exception_ptr(
            AddressableError(std::string("Cannot ") + what + " '" + key + "': the handle is not a scene load that is still held"));
        return op;
    }
    op->scene = sceneLoad;
    return op;
}

// An instance counts while its request is pending and afterwards for as long as the object lives.
// Other kinds count until they are taken off the held list.
bool Holds(const AddressableOperation& op) {
    return op.kind != AddressableKind::Instance || op.status == AddressableStatus::Pending || op.instance;
}

}  // namespace

// Going through Catalog() reads the document first; otherwise a later first read would replace the
// whole catalogue and lose this entry.
void Addressables::AddEntry(AddressableEntry entry) { Catalog().Add(std::move(entry)); }

bool Addressables::HasKey(const std::string& key) { return Catalog().Knows(key); }

// Bypasses the queue and takes no reference. It matches addresses only, not labels, and an unknown
// key gives null instead of an error.
std::shared_ptr<Asset> Addressables::LoadAssetNow(const std::string& key) {
    const AddressableEntry* entry = Catalog().Find(key);
    return entry != nullptr ? Assets::Load(entry->asset) : nullptr;
}

AddressableHandle Addressables::LoadAssetAsync(const std::string& key, AddressableType type) {
    Operation op = NewOperation(AddressableKind::Asset, key);
    op->type = std::move(type);
    return Request(std::move(op));
}

AddressableHandle Addressables::LoadAssetsAsync(const std::string& key, AddressableType type) {
    Operation op = NewOperation(AddressableKind::AssetList, key);
    op->type = std::move(type);
    return Request(std::move(op));
}

AddressableHandle Addressables::InstantiateAsync(const std::string& key, Vector3 position, Quaternion rotation, Transform* parent) {
    Operation op = NewOperation(AddressableKind::Instance, key);
    op->position = position;
    op->rotation = rotation;
    // Recorded separately because the weak reference alone reads null both for no parent and for a
    // destroyed one.
    op->hasParent = parent != nullptr;
    op->parent = parent;
    return Request(std::move(op));
}

AddressableHandle Addressables::LoadSceneAsync(const std::string& key, LoadSceneMode mode, bool activateOnLoad, int priority) {
    Operation op = NewOperation(AddressableKind::Scene, key);
    op->mode = mode;
    op->activateOnLoad = activateOnLoad;
    // Kept for the handle to report; the queue does not order by it.
    op->priority = priority;
    return Request(std::move(op));
}

AddressableHandle Addressables::ActivateSceneAsync(const AddressableHandle& sceneLoad) {
    return Request(SceneFollowUp(AddressableKind::SceneActivation, sceneLoad._op, "activate"));
}

AddressableHandle Addressables::UnloadSceneAsync(const AddressableHandle& sceneLoad, UnloadSceneOptions) {
    return Request(SceneFollowUp(AddressableKind::SceneUnload, sceneLoad._op, "unload"));
}

// Returns true only for the call that actually gave the operation up. One still waiting stays in
// the queue and ends as cancelled at its turn.
bool Addressables::Release(const AddressableHandle& handle) {
    if (!handle) {
        return false;
    }
    AddressableOperation& op = *handle._op;
    if (op.released) {
        ++S().doubleReleases;
        Log::Error("Addressables: the handle of '" + op.key + "' was already released");
        return false;
    }
    // Marked before the instance is destroyed, so a further release made during the destruction is
    // refused.
    op.released = true;
    Drop(S().held, op);
    if (SceneObject* instance = op.instance.Get()) {
        Destroy(*instance);
    }
    if (op.kind != AddressableKind::Scene) {
        return true;
    }
    // Null when the scene was never built, or is already gone as in a finished unload, and then
    // there is nothing to take away.
    if (Scene* scene = handle.GetScene()) {
        SceneManager::UnloadScene(*scene);
    }
    return true;
}

// Keeps one shared instance per template, keyed by the template's address. If that object has been
// destroyed, a new one is made and replaces the entry.
SceneObject& Addressables::Prototype(const std::shared_ptr<const Template>& source) {
    System& s = S();
    if (auto it = s.prototypes.find(source.get()); it != s.prototypes.end() && it->second.object) {
        return *it->second.object;
    }
    if (!s.prototypeRoot) {
        SceneObject& root = Lifecycle::NewObject("Addressable prototypes", SceneManager::PersistentScene());
        Lifecycle::ObjectAdded(root);
        // Switched off before anything is put under it, so prototypes are created below an
        // inactive parent.
        root.SetActive(false);
        s.prototypeRoot = root;
    }
    SceneObject& object = source->Instantiate(&s.prototypeRoot->GetTransform());
    s.prototypes[source.get()] = PrototypeEntry{source, object};
    return object;
}

// Filters with Holds because destroyed instances stay on the list until the next Update sweeps
// them out.
int Addressables::ReferenceCount(const std::string& key) {
    return static_cast<int>(std::count_if(S().held.begin(), S().held.end(),
                                          [&key](const Operation& op) { return op->key == key && Holds(*op); }));
}

int Addressables::ReferenceCount() {
    return static_cast<int>(std::count_if(S().held.begin(), S().held.end(), [](const Operation& op) { return Holds(*op); }));
}

int Addressables::DoubleReleaseCount() { return S().doubleReleases; }

// Negative values become 0. Operations already queued keep the count they were given when
// requested.
void Addressables::SetCompletionFrames(int frames) { S().completionFrames = std::max(0, frames); }

// Looked up when an operation completes, so it also affects requests already waiting.
void Addressables::FailKey(const std::string& key, std::string message) { S().failures[key] = std::move(message); }

void Addressables::Update() {
    System& s = S();
    // The whole queue counts down before any of it completes. With two completion frames, the
    // first Update brings a request to 1 and the second to 0, where it completes; a request made
    // during the drain starts counting in the next Update.
    for (const Operation& op : s.waiting) {
        op->framesLeft = std::max(0, op->framesLeft - 1);
    }
    Drain(true);
    // An instance destroyed by its owner no longer holds anything.
    std::erase_if(s.held, [](const Operation& op) { return !Holds(*op); });
}

// Also returns the completion frames to 1 and makes the next lookup read the catalogue document
// again, without entries added by AddEntry.
void Addressables::Reset() { S() = System{}; }

}  // namespace engine
