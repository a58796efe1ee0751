#include "engine/ui/ExecuteEvents.h"

#include "engine/scene/Lifecycle.h"  // hook calls that log what they throw

namespace engine {

bool ExecuteEvents::Deliver(SceneObject* target, const std::function<bool(Component&)>& offer) {
    if (target == nullptr || !target->IsAlive()) {
        return false;
    }
    bool handled = false;
    // By index: a handler may add components while the event is delivered.
    for (std::size_t i = 0; i < target->Components().size(); ++i) {
        Component& component = *target->Components()[i];
        if (!component.IsAlive() || !component.IsActiveAndEnabled()) {
            continue;
        }
        Lifecycle::Invoke(component, "an event handler", [&] { handled = offer(component) || handled; });
    }
    return handled;
}

}  // namespace engine
