/*
 * Turns method calls described by names in scene data into real calls when a widget's event fires.
 * For each call it resolves the target object, the registered type and method, and then the
 * component, and logs an error at the first step that fails. Nothing is cached, so every event
 * looks the names up again and sees the scene as it is then.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"  // calls that log what they throw
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

// The owner is the component whose event fired, so the message names the widget to mend, not the
// target.
std::string Describe(const PersistentCall& call, const Component& owner) {
    return "Call " + call.component + "." + call.method + " bound on '" + owner.GetSceneObject().Name() + "'";
}

// The component of the call's type on the target, as the pointer the registered methods take.
void* FindTarget(const TypeInfo& type, SceneObject& target, Component** found) {
    for (const auto& component : target.Components()) {
        if (!component->IsAlive() || !type.fromComponent) {
            continue;
        }
        // Gives null for a component of another type, so the first living match wins. The base
        // pointer is handed back as well, because the guarded call needs it.
        if (void* typed = type.fromComponent(component.get())) {
            *found = component.get();
            return typed;
        }
    }
    return nullptr;
}

void InvokeOne(const PersistentCall& call, const MethodArgument& eventValue, const Component& owner) {
    SceneObject* target = call.target.Get();
    if (target == nullptr) {
        Log::Error(Describe(call, owner) + ": its target object is gone");
        return;
    }
    const TypeInfo* type = TypeRegistry::Find(call.component);
    // An unknown component type ends in the same error as an unknown method.
    const MethodInfo* method = type != nullptr ? type->FindMethod(call.method) : nullptr;
    if (method == nullptr) {
        Log::Error(Describe(call, owner) + ": no such registered method");
        return;
    }
    Component* component = nullptr;
    void* typed = FindTarget(*type, *target, &component);
    if (typed == nullptr) {
        Log::Error(Describe(call, owner) + ": '" + target->Name() + "' has no " + call.component);
        return;
    }
    // An empty argument means that the event's value is passed instead.
    const MethodArgument& argument = std::holds_alternative<std::monostate>(call.argument) ? eventValue : call.argument;
    bool fits = true;
    // If the method throws, `fits` keeps its initial true, so the exception is not also reported
    // as a wrong argument.
    Lifecycle::Invoke(*component, call.method.c_str(), [&] { fits = method->invoke(typed, argument); });
    if (!fits) {
        Log::Error(Describe(call, owner) + ": the method does not take that argument");
    }
}

}  // namespace

void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const MethodArgument& eventValue,
                           const Component& owner) {
    for (const PersistentCall& call : calls) {
        InvokeOne(call, eventValue, owner);
    }
}

void PersistentCall::RegisterType() {
    TypeBuilder<PersistentCall>("PersistentCall")
        .Field("target", &PersistentCall::target)
        .Field("component", &PersistentCall::component)
        .Field("method", &PersistentCall::method)
        .Field("argument", &PersistentCall::argument);
}

}  // namespace engine
