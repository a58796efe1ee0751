/*
 * Turns one asynchronous call into one text array for a native function. Each call first makes its
 * callback object, then lists that object's name and the handler names, then the caller's
 * arguments, and last invokes the function, so an answer sent during the call already has a
 * receiver.
 */
#include "foundation/plugins/PluginiOS.h"

namespace foundation {

void PluginiOS::CallAsyncStaticMethod(const engine::NativeFunction& method, PluginCallback successAction,
                                      PluginCallback errorAction, const std::vector<std::string>& args) {
    // The null status callback makes the listener ignore status updates.
    std::vector<std::string> texts = {
        CreateCallbackObject(method.Name(), std::move(successAction), std::move(errorAction), nullptr),
        callbackObjectSuccessMethodName, callbackObjectErrorMethodName};
    // The native function reads by position: the arguments start at index 3 here.
    texts.insert(texts.end(), args.begin(), args.end());
    method(texts);
}

void PluginiOS::CallAsyncStaticMethodWithStatusUpdate(const engine::NativeFunction& method,
                                                      PluginCallback successAction, PluginCallback errorAction,
                                                      PluginCallback statusUpdateAction,
                                                      const std::vector<std::string>& args) {
    std::vector<std::string> texts = {CreateCallbackObject(method.Name(), std::move(successAction),
                                                           std::move(errorAction), std::move(statusUpdateAction)),
                                      callbackObjectSuccessMethodName, callbackObjectErrorMethodName,
                                      callbackObjectStatusUpdateMethodName};
    // One more handler name comes first, so the arguments start at index 4.
    texts.insert(texts.end(), args.begin(), args.end());
    method(texts);
}

}  // namespace foundation
