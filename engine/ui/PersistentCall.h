#pragma once
// A call that scene data binds to a widget's event: a method (registered with
// TypeBuilder::Method) of a component on a target object. Without an argument of its own, the
// call passes the event's value (a slider's value, a toggle's state), or nothing for a click.
//
//   "onClick": [{"target": {"ref": "shop"}, "component": "ShopUI", "method": "CloseScene"},
//               {"target": {"ref": "menu"}, "component": "MainMenu", "method": "LoadScene",
//                "argument": "main"}]

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/types/MethodInfo.h"

namespace engine {

class SceneObject;

struct PersistentCall {
    Ref<SceneObject> target;
    std::string component;  // the registered type name of the component on the target
    std::string method;
    MethodArgument argument;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

// Runs the calls in order. One that cannot run (target gone, no such component or method,
// an argument the method cannot take) is logged with `owner`, and the others still run.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const MethodArgument& eventValue,
                           const Component& owner);

}  // namespace engine
