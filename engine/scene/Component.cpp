/*
 * Hands enable changes to Lifecycle, which runs the hooks, and gates routines on the component's
 * state.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // EnabledChanged reads the new flag to pick OnEnable or OnDisable, so it is stored first.
    _enabled = enabled;
    Lifecycle::EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _owner != nullptr && _owner->ActiveInHierarchy(); }

void Component::StartRoutine(Task<void> routine) {
    // One awaiting destruction can still be active and enabled.
    if (!IsActiveAndEnabled() || _destroyRequested || !IsAlive()) {
        Log::Error("Routine couldn't be started because '" + _owner->Name() + "' is inactive or disabled");
        return;
    }
    _routines.Start(std::move(routine));
}

}  // namespace engine
