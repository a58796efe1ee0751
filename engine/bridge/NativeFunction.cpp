/*
 * Forwards each call under its stored name; the bridge's exceptions reach the caller.
 */
#include "engine/bridge/NativeFunction.h"

#include "engine/bridge/NativeBridge.h"

namespace engine {

void NativeFunction::operator()(const std::vector<std::string>& args) const {
    NativeBridge::CallNativeFunction(_name, args);
}

}  // namespace engine
