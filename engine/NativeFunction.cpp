/*
 * Forwards a call to the native bridge under the stored name.
 */
#include "engine/NativeFunction.h"

#include "engine/NativeBridge.h"

namespace engine {

void NativeFunction::operator()(const std::vector<std::string>& args) const {
    NativeBridge::CallNativeFunction(_name, args);
}

}  // namespace engine
