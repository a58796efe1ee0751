/*
 * Builds the scene object that receives the answers to one asynchronous native call and returns
 * the name by which those answers find it. The name joins the method name, the bridge's address
 * hash and a new GUID, so repeated calls of one method on one bridge get separate objects.
 */
#include "foundation/plugins/PluginNative.h"

#include <cstdint>

#include "engine/scene/SceneObject.h"
#include "foundation/plugins/CallbackObjectName.h"
#include "foundation/plugins/PluginListener.h"
#include "foundation/singleton/DontDestroyOnLoad.h"

namespace foundation {

std::int32_t PluginNative::GetHashCode() const {
    // Spreads the address over all 32 bits, so two bridges rarely share a code.
    auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this));
    // Drops the low four address bits, which alignment tends to leave at zero; the product wraps
    // modulo 2^64.
    std::uint64_t mixed = (address >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(mixed >> 32));
}

std::string PluginNative::CreateCallbackObject(const std::string& methodName, PluginCallback successAction,
                                               PluginCallback errorAction, PluginCallback statusUpdateAction) {
    std::string name = CallbackObjectName::Format(methodName, GetHashCode(), CallbackObjectName::NewGuid());
    engine::SceneObject& callbackObject = engine::SceneObject::Create(name);
    callbackObject.AddComponent<DontDestroyOnLoad>();
    auto& listener = callbackObject.AddComponent<PluginListener>();
    // The callbacks are in place before the name is returned, so no answer can come first.
    listener.Setup(std::move(successAction), std::move(errorAction), std::move(statusUpdateAction));
    return name;
}

}  // namespace foundation
