/*
 * Receives the native side's messages for one asynchronous call. ReceiveNativeMessage picks the
 * handler by name; success and error both go through Finish, which runs the callback and destroys
 * the scene object, while status updates leave it waiting. Setup must supply the callbacks before
 * the first message.
 */
#include "foundation/plugins/PluginListener.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/plugins/PluginNative.h"

namespace foundation {

void PluginListener::Setup(PluginCallback successAction, PluginCallback errorAction,
                           PluginCallback statusUpdateAction) {
    Success = std::move(successAction);
    Error = std::move(errorAction);
    StatusUpdate = std::move(statusUpdateAction);
}

void PluginListener::OnSuccess(const std::string& message) {
    Finish(Success, PluginNative::callbackObjectSuccessMethodName, message);
}

void PluginListener::OnError(const std::string& message) {
    Finish(Error, PluginNative::callbackObjectErrorMethodName, message);
}

void PluginListener::OnStatusUpdate(const std::string& message) {
    // An empty callback is skipped quietly, and the call stays open.
    if (StatusUpdate) {
        StatusUpdate(message);
    }
}

void PluginListener::Finish(const PluginCallback& callback, const char* handlerName, const std::string& message) {
    if (callback) {
        // Runs before the object is destroyed, as the callback is a member of this listener. If it
        // throws, the destruction below is skipped.
        callback(message);
    } else {
        // The answer still ends the call; the payload stays out of the log, it may be private.
        engine::Log::Warning(GetSceneObject().Name() + " got " + handlerName +
                                 " but its call has no callback for it; the answer is dropped",
                             "PluginListener");
    }
    // Ends the call by removing the whole scene object, so later answers to its name find no
    // receiver.
    engine::Destroy(GetSceneObject());
}

bool PluginListener::ReceiveNativeMessage(const std::string& method, const std::string& message) {
    if (method == PluginNative::callbackObjectSuccessMethodName) {
        OnSuccess(message);
    } else if (method == PluginNative::callbackObjectErrorMethodName) {
        OnError(message);
    } else if (method == PluginNative::callbackObjectStatusUpdateMethodName) {
        OnStatusUpdate(message);
    } else {
        // Tells the sender that this component has no handler of that name.
        return false;
    }
    return true;
}

void PluginListener::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<PluginListener>("PluginListener");
}

}  // namespace foundation
