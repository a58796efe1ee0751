#pragma once
// The component of a callback object: the native side's answers to one asynchronous call
// reach it as messages. Success and error end the call and destroy the object (at the end of
// the frame); status updates keep it. A callback that throws is logged by the bridge and the
// object stays.

#include <string>

#include "engine/bridge/NativeMessageReceiver.h"
#include "engine/scene/Component.h"
#include "foundation/plugins/PluginCallback.h"

namespace foundation {

class PluginListener : public engine::Component, public engine::NativeMessageReceiver {
public:
    void Setup(PluginCallback successAction, PluginCallback errorAction, PluginCallback statusUpdateAction);

    void OnSuccess(const std::string& message);
    void OnError(const std::string& message);
    // Ignored when the call has no status-update callback.
    void OnStatusUpdate(const std::string& message);

    bool ReceiveNativeMessage(const std::string& method, const std::string& message) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    // Ends the call: the answer goes to `callback`, or is reported as unrouted when it is missing.
    void Finish(const PluginCallback& callback, const char* handlerName, const std::string& message);

    PluginCallback Success;
    PluginCallback Error;
    PluginCallback StatusUpdate;
};

}  // namespace foundation
