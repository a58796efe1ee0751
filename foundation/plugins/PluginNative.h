#pragma once
// Base of the native plugin bridges. An asynchronous call makes a callback object: a new
// scene object, kept across scene loads, with a PluginListener holding that call's callbacks.
// The native side is given the object's name and the handler names, and answers later by
// sending a message to that object: a success or an error exactly once, and before that any
// number of status updates. The object lives until success or error; a call the native side
// never answers leaves it for the rest of the process.

#include <cstdint>
#include <string>

#include "foundation/plugins/PluginCallback.h"

namespace foundation {

class PluginNative {
public:
    static constexpr const char* callbackObjectSuccessMethodName = "OnSuccess";
    static constexpr const char* callbackObjectErrorMethodName = "OnError";
    static constexpr const char* callbackObjectStatusUpdateMethodName = "OnStatusUpdate";

    virtual ~PluginNative() = default;

    // The bridge object's identity hash, part of its callback object names.
    std::int32_t GetHashCode() const;

protected:
    PluginNative() = default;

    // Makes the callback object for one call of `methodName` and returns its name. Main
    // thread only, as it makes a scene object.
    std::string CreateCallbackObject(const std::string& methodName, PluginCallback successAction,
                                     PluginCallback errorAction, PluginCallback statusUpdateAction);
};

}  // namespace foundation
