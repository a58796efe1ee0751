#pragma once
// Base of the iOS variants of the plugins: each call names the native function to call, which
// takes one text array. A missing function reaches the caller as engine::NativeBridgeError.

#include <string>
#include <vector>

#include "engine/bridge/NativeFunction.h"
#include "foundation/plugins/PluginNative.h"

namespace foundation {

class PluginiOS : public PluginNative {
protected:
    PluginiOS() = default;

    // The callback object is named after the function; it gets
    // [callback object name, "OnSuccess", "OnError", args...].
    void CallAsyncStaticMethod(const engine::NativeFunction& method, PluginCallback successAction,
                               PluginCallback errorAction, const std::vector<std::string>& args = {});
    // The same with "OnStatusUpdate" after "OnError".
    void CallAsyncStaticMethodWithStatusUpdate(const engine::NativeFunction& method, PluginCallback successAction,
                                               PluginCallback errorAction, PluginCallback statusUpdateAction,
                                               const std::vector<std::string>& args);
};

}  // namespace foundation
