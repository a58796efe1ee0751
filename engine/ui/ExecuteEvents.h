#pragma once
// Delivery of one event to the components of an object that handle it, and the search up the
// hierarchy for the object that handles it. Used by the event system and by components that
// pass an event on (a nested scroll view handing a drag to the outer one).

#include <cstddef>
#include <functional>

#include "engine/scene/SceneObject.h"

namespace engine {

class ExecuteEvents {
public:
    // Calls `call` on every active, enabled component of `target` that implements Handler;
    // returns whether there was one.
    template <class Handler>
    static bool Execute(SceneObject* target, const std::function<void(Handler&)>& call) {
        return Deliver(target, [&call](Component& component) {
            auto* handler = dynamic_cast<Handler*>(&component);
            if (handler == nullptr) {
                return false;
            }
            call(*handler);
            return true;
        });
    }

    // The first object from `root` upwards with an active, enabled Handler, or null.
    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* root) {
        for (SceneObject* o = root; o != nullptr; o = o->ParentObject()) {
            if (CanHandle<Handler>(*o)) {
                return o;
            }
        }
        return nullptr;
    }

    // Delivers to GetEventHandler(root); returns the object that took it, or null.
    template <class Handler>
    static SceneObject* ExecuteHierarchy(SceneObject* root, const std::function<void(Handler&)>& call) {
        SceneObject* target = GetEventHandler<Handler>(root);
        Execute<Handler>(target, call);
        return target;
    }

private:
    // Offers the event to each live, active, enabled component of `target`; `offer` returns
    // whether the component took it. What a handler throws is logged and delivery goes on.
    static bool Deliver(SceneObject* target, const std::function<bool(Component&)>& offer);

    template <class Handler>
    static bool CanHandle(const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (dynamic_cast<Handler*>(component.get()) != nullptr && component->IsAlive() &&
                component->IsActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace engine
