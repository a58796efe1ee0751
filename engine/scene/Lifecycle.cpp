#include "engine/scene/Lifecycle.h"

#include <cstdint>

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct StartCandidate {
    std::uint64_t awakeOrder;
    Ref<Component> component;
};

// Orders the start queue's heap: the earliest woken on top.
bool WokeLater(const StartCandidate& a, const StartCandidate& b) { return a.awakeOrder > b.awakeOrder; }

struct World {
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    int nextHandle = 1;
    int batchDepth = 0;
    std::vector<Ref<SceneObject>> batchObjects;
    // Objects shown while a batch was open: what waits for its Start below them is queued
    // when the batch closes.
    std::vector<Ref<SceneObject>> batchShown;
    std::vector<Ref<Component>> wakeBuffer;
    // The woken components that have not started and may be ready to: queued when they wake,
    // and again by an enable or a show that can make them ready (their own flag, their
    // object's, an ancestor's or a new parent), so that a look never walks what still waits.
    // A heap on the order of the Awakes: the Starts run in that order. While a look runs,
    // what is queued that comes later in it than the component being started is looked at in
    // the same look; the rest (what woke during the look, what it had already passed) waits
    // in `startsLater` for the next one.
    std::vector<StartCandidate> startQueue;
    std::vector<StartCandidate> startsLater;
    std::uint64_t nextAwakeOrder = 1;
    bool lookingAtStarts = false;
    std::uint64_t lookAt = 0;     // of the candidate being looked at
    std::uint64_t lookLimit = 0;  // the last woken before the look began
    std::vector<Ref<SceneObject>> destroyObjects;
    bool destroying = false;  // RunDestroys is at work
    std::vector<Ref<Component>> destroyComponents;
    // Of one round of RunDestroys: the objects that lost a component of their own, and the
    // scenes that lost an object, which alone are swept for what died.
    std::vector<Ref<SceneObject>> lostComponents;
    std::vector<const Scene*> lostObjects;
    std::vector<Component*> order;
    bool orderDirty = true;
    // The started components whose type overrides Update (LateUpdate), in scene order, taken
    // from the order whenever it or the set of started components changed. Enable, disable and
    // activation only change flags that the pass reads from the component.
    std::vector<Lifecycle::HookEntry> updates;
    std::vector<Lifecycle::HookEntry> lateUpdates;
    bool hookListsDirty = true;
    std::size_t componentCount = 0;  // alive in the scenes, Transforms included
    std::vector<Component*> passBuffer;
    int passDepth = 0;
    Event<Scene&, LoadSceneMode> loaded;
    Event<Scene&> unloaded;
};

World& W() {
    static World world;
    return world;
}

const char* kPersistentSceneName = "DontDestroyOnLoad";

// The hierarchy was edited, or something was created or destroyed: the component order and
// the hook lists are taken again when next asked for.
void MarkOrderChanged(World& w) {
    w.orderDirty = true;
    w.hookListsDirty = true;
}

// How many components ahead an update pass fetches the objects it is about to visit.
constexpr std::size_t kFetchAhead = 8;

void EnsurePersistentScene() {
    World& w = W();
    if (w.scenes.empty()) {
        w.scenes.push_back(std::make_unique<Scene>(kPersistentSceneName, w.nextHandle++));
    }
}

// Depth-first over an object and its descendants, parents before children.
void VisitSubtree(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    object.ForEachChild([&visit](SceneObject& child) { VisitSubtree(child, visit); });
}

std::string DescribeHook(const Component& c, const char* hook) {
    std::string type = c.TypeName().empty() ? typeid(c).name() : c.TypeName();
    return type + "." + hook + " on '" + c.GetSceneObject().Name() + "'";
}

}  // namespace

void Lifecycle::QueueStart(Component& c) {
    World& w = W();
    c._startQueued = true;
    StartCandidate candidate{c._awakeOrder, Ref<Component>(c)};
    if (w.lookingAtStarts && !(candidate.awakeOrder > w.lookAt && candidate.awakeOrder <= w.lookLimit)) {
        w.startsLater.push_back(std::move(candidate));
        return;
    }
    w.startQueue.push_back(std::move(candidate));
    std::push_heap(w.startQueue.begin(), w.startQueue.end(), WokeLater);
}

void Lifecycle::QueueStartIfWaiting(Component& c) {
    if (c._awoken && !c._started && !c._startQueued && c._enabled && !c._destroyRequested) {
        QueueStart(c);
    }
}

void Lifecycle::MarkAwoken(Component& c) {
    c._awoken = true;
    c._awakeOrder = W().nextAwakeOrder++;
    QueueStart(c);
}

Lifecycle::Batch::Batch() { ++W().batchDepth; }

Lifecycle::Batch::~Batch() {
    World& w = W();
    if (--w.batchDepth > 0) {
        return;
    }
    std::vector<Ref<SceneObject>> created;
    created.swap(w.batchObjects);
    for (auto& ref : created) {
        if (SceneObject* o = ref.Get(); o != nullptr && !o->IsDestroyRequested() && o->ActiveInHierarchy()) {
            Wake(*o);
        }
    }
    // Queueing runs no hook, so nothing adds to the list while it is read.
    for (auto& ref : w.batchShown) {
        if (SceneObject* o = ref.Get(); o != nullptr && o->ActiveInHierarchy()) {
            VisitSubtree(*o, [](SceneObject& object) {
                if (object.ActiveInHierarchy()) {
                    for (auto& c : object._components) {
                        QueueStartIfWaiting(*c);
                    }
                }
            });
        }
    }
    w.batchShown.clear();
}

void Lifecycle::Invoke(Component& component, const char* hookName, const std::function<void()>& hook) {
    try {
        hook();
    } catch (...) {
        Log::Exception(std::current_exception(), "Exception in " + DescribeHook(component, hookName));
    }
}

Scene& Lifecycle::NewScene(const std::string& name) {
    EnsurePersistentScene();
    World& w = W();
    w.scenes.push_back(std::make_unique<Scene>(name, w.nextHandle++));
    MarkOrderChanged(w);
    return *w.scenes.back();
}

std::vector<std::unique_ptr<Scene>>& Lifecycle::Scenes() {
    EnsurePersistentScene();
    return W().scenes;
}

Scene*& Lifecycle::Active() { return W().active; }
Event<Scene&, LoadSceneMode>& Lifecycle::LoadedEvent() { return W().loaded; }
Event<Scene&>& Lifecycle::UnloadedEvent() { return W().unloaded; }

SceneObject& Lifecycle::NewObject(std::string name, Scene& scene) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene));
    SceneObject& ref = *object;
    scene._objects.push_back(std::move(object));
    scene._roots.push_back(&ref);
    World& w = W();
    ++w.componentCount;  // its Transform
    MarkOrderChanged(w);
    return ref;
}

void Lifecycle::ObjectAdded(SceneObject& object) {
    if (W().batchDepth > 0) {
        W().batchObjects.emplace_back(object);
    }
}

void Lifecycle::ComponentAdded(Component& component) {
    World& w = W();
    ++w.componentCount;
    MarkOrderChanged(w);
    if (w.batchDepth > 0) {
        return;  // woken with its object when the batch closes
    }
    if (!component.GetSceneObject().ActiveInHierarchy()) {
        return;  // woken when its object is first activated
    }
    MarkAwoken(component);
    Invoke(component, "Awake", [&] { component.Awake(); });
    if (component.IsAlive() && component._enabled && !component._destroyRequested && !component._enableHooked &&
        component.GetSceneObject().ActiveInHierarchy()) {
        component._enableHooked = true;
        Invoke(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void Lifecycle::Wake(SceneObject& root) {
    VisitSubtree(root, [](SceneObject& object) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        // Copied, as a hook may add components to its own object, into one buffer that nested
        // wakes (a hook showing another object) append to and give back, so that showing a
        // pooled object allocates nothing once the buffer has grown. Read by index: a nested
        // wake may move it.
        std::vector<Ref<Component>>& buffer = W().wakeBuffer;
        const std::size_t base = buffer.size();
        for (auto& c : object._components) {
            buffer.emplace_back(c.get());
        }
        const std::size_t end = buffer.size();
        for (std::size_t i = base; i < end; ++i) {
            Component* c = buffer[i].Get();
            if (c == nullptr || c->_destroyRequested || !object.ActiveInHierarchy()) {
                continue;
            }
            if (!c->_awoken) {
                MarkAwoken(*c);
                Invoke(*c, "Awake", [c] { c->Awake(); });
            } else {
                QueueStartIfWaiting(*c);  // woken before, its Start may have waited for this
            }
            if (buffer[i] && c->_enabled && !c->_enableHooked && !c->_destroyRequested && object.ActiveInHierarchy()) {
                c->_enableHooked = true;
                Invoke(*c, "OnEnable", [c] { c->OnEnable(); });
            }
        }
        buffer.resize(base);
    });
}

void Lifecycle::Disable(SceneObject& root) {
    VisitSubtree(root, [](SceneObject& object) {
        for (auto& c : object._components) {
            if (c->_enableHooked) {
                c->_enableHooked = false;
                c->_routines.StopAll();
                Component* raw = c.get();
                Invoke(*raw, "OnDisable", [raw] { raw->OnDisable(); });
            }
        }
    });
}

void Lifecycle::ActiveChanged(SceneObject& object, bool wasActive) {
    bool isActive = object.ActiveInHierarchy();
    if (wasActive == isActive) {
        return;
    }
    if (W().batchDepth > 0) {
        // Shown inside a batch, it is not woken here: what waits for its Start below it is
        // queued when the batch closes, as it may be ready then.
        if (isActive) {
            W().batchShown.emplace_back(object);
        }
        return;
    }
    if (isActive) {
        Wake(object);
    } else {
        Disable(object);
    }
}

void Lifecycle::EnabledChanged(Component& c) {
    if (!c._awoken || !c.GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    QueueStartIfWaiting(c);
    if (c._enabled && !c._enableHooked && !c._destroyRequested) {
        c._enableHooked = true;
        Invoke(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!c._enabled && c._enableHooked) {
        c._enableHooked = false;
        c._routines.StopAll();
        Invoke(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void Lifecycle::HierarchyChanged() { MarkOrderChanged(W()); }

void Lifecycle::AddHookedBelow(SceneObject& object, std::int32_t delta) {
    if (delta == 0) {
        return;
    }
    for (SceneObject* o = &object; o != nullptr; o = o->ParentObject()) {
        o->_hookedBelow += delta;
    }
}

void Lifecycle::SetHooked(Component& c, bool hooked) {
    if (c._hooked == hooked) {
        return;
    }
    c._hooked = hooked;
    AddHookedBelow(*c._owner, hooked ? 1 : -1);
}

void Lifecycle::MoveToScene(SceneObject& object, Scene& scene) {
    Scene& from = *object._scene;
    if (&from == &scene) {
        return;
    }
    std::vector<SceneObject*> subtree;
    VisitSubtree(object, [&subtree](SceneObject& o) { subtree.push_back(&o); });
    for (SceneObject* o : subtree) {
        auto it = std::find_if(from._objects.begin(), from._objects.end(),
                               [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
        scene._objects.push_back(std::move(*it));
        from._objects.erase(it);
        o->_scene = &scene;
    }
    std::erase(from._roots, &object);
    if (object.GetTransform().Parent() == nullptr) {
        scene._roots.push_back(&object);
    }
    MarkOrderChanged(W());
}

void Lifecycle::RequestDestroy(SceneObject& object) {
    if (object._destroyRequested) {
        return;
    }
    object._destroyRequested = true;
    W().destroyObjects.emplace_back(object);
}

void Lifecycle::RequestDestroy(Component& component) {
    if (component._destroyRequested) {
        return;
    }
    component._destroyRequested = true;
    W().destroyComponents.emplace_back(component);
}

const std::vector<Component*>& Lifecycle::Order() {
    World& w = W();
    if (!w.orderDirty) {
        return w.order;
    }
    w.order.clear();
    // Nothing runs meanwhile, so the children are walked in place: rebuilding the order (a
    // coin back in its pool) allocates nothing once the order has grown to its size.
    const auto append = [&w](const auto& self, const SceneObject& object) -> void {
        for (const auto& c : object._components) {
            w.order.push_back(c.get());
        }
        for (const Transform* child : object.GetTransform().Children()) {
            self(self, child->GetSceneObject());
        }
    };
    for (auto& scene : Scenes()) {
        for (const SceneObject* root : scene->_roots) {
            append(append, *root);
        }
    }
    w.orderDirty = false;
    return w.order;
}

bool Lifecycle::CanRun(const Component& c) {
    return c.IsAlive() && c._started && !c._destroyRequested && !c._owner->_destroyRequested && c._enabled &&
           c._owner->ActiveInHierarchy();
}

void Lifecycle::RefreshHookLists() {
    World& w = W();
    if (!w.hookListsDirty) {
        return;
    }
    w.updates.clear();
    w.lateUpdates.clear();
    // Room for every component: the lists then grow only when the scenes do, never in a frame
    // that only starts what was pooled.
    w.updates.reserve(w.componentCount);
    w.lateUpdates.reserve(w.componentCount);
    // Taken from the hierarchy in scene order, as Order() walks it, without building the
    // order itself: nothing runs meanwhile, so the children are walked in place. A subtree
    // that holds no hooked component (most of a track: obstacles, coins, scenery) is passed
    // over whole, and of the others only the hooked components are read further.
    const auto append = [&w](const auto& self, const SceneObject& object) -> void {
        if (object._hookedBelow == 0) {
            return;
        }
        std::int32_t own = 0;
        for (const auto& owned : object._components) {
            Component* c = owned.get();
            if (!c->_hooked) {
                continue;
            }
            if (!(c->_overridesUpdate || c->_overridesLateUpdate)) {
                SetHooked(*c, false);  // its base hooks ran in a nested pass: on neither list
                continue;
            }
            ++own;
            if (c->_overridesUpdate) {
                w.updates.push_back({c, c->_owner});
            }
            if (c->_overridesLateUpdate) {
                w.lateUpdates.push_back({c, c->_owner});
            }
        }
        if (object._hookedBelow == own) {
            return;  // none below
        }
        for (const Transform* child : object.GetTransform().Children()) {
            self(self, child->GetSceneObject());
        }
    };
    for (auto& scene : Scenes()) {
        for (const SceneObject* root : scene->_roots) {
            append(append, *root);
        }
    }
    w.hookListsDirty = false;
}

bool Lifecycle::CanRun(const HookEntry& entry) {
    const Component& c = *entry.component;
    const SceneObject& o = *entry.owner;
    return c.IsAlive() && c._started && !c._destroyRequested && c._enabled && !o._destroyRequested &&
           o.ActiveInHierarchy();
}

template <class Hook>
void Lifecycle::Pass(std::vector<HookEntry>& list, bool Component::*overrides, Hook&& hook) {
    // No copy: hooks may create or destroy objects, but what they create has not started and
    // destruction is deferred to the end of the frame, so the list and every pointer in it
    // stay as they are for the whole pass. It changes only between passes.
    World& w = W();
    if (w.passDepth == 0) {
        RefreshHookLists();
    }
    ++w.passDepth;
    bool dropped = false;
    const std::size_t count = list.size();
    // The list keeps its buffer for the whole pass (see above), so it is read through one
    // pointer that no hook can move.
    const HookEntry* entries = list.data();
    for (std::size_t i = 0; i < count; ++i) {
        // The components and their objects lie apart in memory: fetch both a few turns ahead
        // (the flags the check reads, and the line the call's table pointer is on), so that
        // their loads overlap.
        if (i + kFetchAhead < count) {
            const HookEntry& ahead = entries[i + kFetchAhead];
            __builtin_prefetch(ahead.component);
            __builtin_prefetch(&ahead.component->_owner);
            __builtin_prefetch(&ahead.owner->_destroyRequested);
        }
        const HookEntry& entry = entries[i];
        if (CanRun(entry)) {
            Component* c = entry.component;
            hook(*c);
            dropped = dropped || !(c->*overrides);
        }
    }
    --w.passDepth;
    if (dropped && w.passDepth == 0) {
        std::erase_if(list, [overrides](const HookEntry& e) {
            Component& c = *e.component;
            if (c.*overrides) {
                return false;
            }
            if (!c._overridesUpdate && !c._overridesLateUpdate) {
                SetHooked(c, false);  // on neither list now
            }
            return true;
        });
    }
}

void Lifecycle::ForEachActive(const std::function<void(Component&)>& hook) {
    // A copy of the whole order: hooks may create or destroy objects. Destruction is deferred
    // to the end of the frame, so every pointer in the copy stays valid for the whole walk.
    World& w = W();
    std::vector<Component*> nested;
    std::vector<Component*>& walk = w.passDepth == 0 ? w.passBuffer : nested;
    walk = Order();
    ++w.passDepth;
    for (Component* c : walk) {
        if (CanRun(*c)) {
            hook(*c);
        }
    }
    --w.passDepth;
}

void Lifecycle::RunPendingStarts() {
    World& w = W();
    if (w.startQueue.empty()) {
        return;
    }
    w.lookingAtStarts = true;
    w.lookLimit = w.nextAwakeOrder - 1;
    while (!w.startQueue.empty()) {
        std::pop_heap(w.startQueue.begin(), w.startQueue.end(), WokeLater);
        StartCandidate next = std::move(w.startQueue.back());
        w.startQueue.pop_back();
        w.lookAt = next.awakeOrder;
        Component* c = next.component.Get();
        if (c == nullptr) {
            continue;
        }
        c->_startQueued = false;
        // One that is not ready is queued again by the enable or the show it waits for.
        if (c->_started || c->_destroyRequested || !c->IsActiveAndEnabled()) {
            continue;
        }
        c->_started = true;
        if (c->_overridesUpdate || c->_overridesLateUpdate) {
            SetHooked(*c, true);
            w.hookListsDirty = true;
        }
        Invoke(*c, "Start", [c] { c->Start(); });
    }
    w.lookingAtStarts = false;
    for (StartCandidate& later : w.startsLater) {
        w.startQueue.push_back(std::move(later));
        std::push_heap(w.startQueue.begin(), w.startQueue.end(), WokeLater);
    }
    w.startsLater.clear();
}

void Lifecycle::RunUpdates() {
    Pass(W().updates, &Component::_overridesUpdate, [](Component& c) {
        try {
            c.Update();
        } catch (...) {
            Log::Exception(std::current_exception(), "Exception in " + DescribeHook(c, "Update"));
        }
    });
}

void Lifecycle::RunLateUpdates() {
    Pass(W().lateUpdates, &Component::_overridesLateUpdate, [](Component& c) {
        try {
            c.LateUpdate();
        } catch (...) {
            Log::Exception(std::current_exception(), "Exception in " + DescribeHook(c, "LateUpdate"));
        }
    });
}

void Lifecycle::SendApplicationPause(bool paused) {
    ForEachActive([paused](Component& c) { Invoke(c, "OnApplicationPause", [&c, paused] { c.OnApplicationPause(paused); }); });
}

void Lifecycle::SendApplicationFocus(bool focused) {
    ForEachActive([focused](Component& c) { Invoke(c, "OnApplicationFocus", [&c, focused] { c.OnApplicationFocus(focused); }); });
}

void Lifecycle::SendApplicationQuit() {
    ForEachActive([](Component& c) { Invoke(c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); }); });
}

void Lifecycle::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) {
        return;
    }
    if (c._enableHooked) {
        c._enableHooked = false;
        Invoke(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    c._routines.StopAll();
    if (c._awoken) {
        Invoke(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    c._routines.StopAll();  // OnDestroy may have started one
    c.MarkDead();
    SetHooked(c, false);
    --W().componentCount;
}

void Lifecycle::DestroyObjectNow(SceneObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    if (object.ActiveInHierarchy()) {
        Disable(object);
    }
    std::vector<SceneObject*> subtree;
    VisitSubtree(object, [&subtree](SceneObject& o) { subtree.push_back(&o); });
    for (SceneObject* o : subtree) {
        for (auto& c : o->_components) {
            DestroyComponentNow(*c);
        }
    }
    for (SceneObject* o : subtree) {
        o->MarkDead();
    }
    World& w = W();
    if (std::find(w.lostObjects.begin(), w.lostObjects.end(), object._scene) == w.lostObjects.end()) {
        w.lostObjects.push_back(object._scene);  // a subtree lies in one scene
    }
    Transform& t = object.GetTransform();
    if (Transform* parent = t._parent) {
        AddHookedBelow(parent->GetSceneObject(), -object._hookedBelow);  // none once all died
        std::erase(parent->_children, &t);
        t._parent = nullptr;
        t.MarkWorldStale();
        SceneObject::HierarchyEdited();
    } else {
        std::erase(object._scene->_roots, &object);
    }
    MarkOrderChanged(W());
}

bool Lifecycle::ObjectDestroyPending() {
    const World& w = W();
    return !w.destroyObjects.empty() || w.destroying;
}

void Lifecycle::RunDestroys() {
    World& w = W();
    w.destroying = true;
    // OnDestroy may ask for more destruction; keep going until nothing is left.
    while (!w.destroyObjects.empty() || !w.destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(w.destroyComponents);
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                w.lostComponents.emplace_back(c->GetSceneObject());
                DestroyComponentNow(*c);
            }
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(w.destroyObjects);
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get()) {
                DestroyObjectNow(*o);
            }
        }
        // What died is let go: the components destroyed on their own from their objects (an
        // object that died since goes whole, with its scene's dead), the dead objects from
        // their scenes. The others hold nothing dead, so they are not looked at.
        for (const Ref<SceneObject>& ref : w.lostComponents) {
            if (SceneObject* o = ref.Get()) {
                std::erase_if(o->_components, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
            }
        }
        w.lostComponents.clear();
        for (auto& scene : w.scenes) {
            if (std::find(w.lostObjects.begin(), w.lostObjects.end(), scene.get()) != w.lostObjects.end()) {
                std::erase_if(scene->_objects, [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); });
            }
        }
        w.lostObjects.clear();
        MarkOrderChanged(w);
    }
    w.destroying = false;
}

void Lifecycle::DestroySceneNow(Scene& scene) {
    std::vector<SceneObject*> roots = scene._roots;
    for (SceneObject* root : roots) {
        DestroyObjectNow(*root);
    }
    scene._loaded = false;
    scene._objects.clear();
    scene._roots.clear();
    MarkOrderChanged(W());
}

void Lifecycle::Reset() {
    World& w = W();
    // Newest scene first, persistent scene last: what loaded later may depend on what survived.
    for (auto it = w.scenes.rbegin(); it != w.scenes.rend(); ++it) {
        DestroySceneNow(**it);
    }
    w.scenes.clear();
    w.active = nullptr;
    w.batchDepth = 0;
    w.batchObjects.clear();
    w.batchShown.clear();
    w.startQueue.clear();
    w.startsLater.clear();
    w.lookingAtStarts = false;
    w.destroyObjects.clear();
    w.destroyComponents.clear();
    w.lostComponents.clear();
    w.lostObjects.clear();
    w.destroying = false;
    w.order.clear();
    MarkOrderChanged(w);
    w.componentCount = 0;
    w.updates.clear();
    w.lateUpdates.clear();
    w.hookListsDirty = true;
    w.loaded.Clear();
    w.unloaded.Clear();
}

}  // namespace engine
