/*
 * Sends static calls to one Java class. An asynchronous call first creates a callback object, then
 * passes its name and the handler names ahead of the caller's arguments. An event call fills a
 * Java HashMap entry by entry, using argument lists kept per thread.
 */
#include "foundation/plugins/PluginAndroid.h"

#include "engine/bridge/NativeBridge.h"

namespace foundation {
namespace {

// "put" takes two Objects and returns one, since Java generics are erased in signatures.
constexpr const char* kPutSignature = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";

}  // namespace

PluginAndroid::PluginAndroid(const std::string& javaPackageName, const std::string& javaClassName)
    : _pluginClass(javaPackageName + "." + javaClassName) {}

void PluginAndroid::CallStaticMethod(const std::string& methodName, const engine::JavaArgs& args) const {
    _pluginClass.CallStatic(methodName, args);
}

void PluginAndroid::CallAsyncStaticMethod(const std::string& methodName, PluginCallback successAction,
                                          PluginCallback errorAction, const engine::JavaArgs& args) {
    // Created before the Java call because its name is the first argument. The null status
    // callback means a status update for this call is ignored.
    std::string callbackObject =
        CreateCallbackObject(methodName, std::move(successAction), std::move(errorAction), nullptr);
    engine::JavaArgs javaArgs = {callbackObject, callbackObjectSuccessMethodName, callbackObjectErrorMethodName};
    // Inserted one for one, so a string array among them remains a single Java argument.
    javaArgs.insert(javaArgs.end(), args.begin(), args.end());
    _pluginClass.CallStatic(methodName, javaArgs);
}

void PluginAndroid::CallAsyncStaticMethodWithStatusUpdate(const std::string& methodName, PluginCallback successAction,
                                                          PluginCallback errorAction, PluginCallback statusUpdateAction,
                                                          const std::vector<std::string>& args) {
    std::string callbackObject = CreateCallbackObject(methodName, std::move(successAction), std::move(errorAction),
                                                      std::move(statusUpdateAction));
    engine::JavaArgs javaArgs = {callbackObject, callbackObjectSuccessMethodName, callbackObjectErrorMethodName,
                                 callbackObjectStatusUpdateMethodName};
    // Here each text becomes a Java argument of its own: {"a", "b"} adds two.
    javaArgs.insert(javaArgs.end(), args.begin(), args.end());
    _pluginClass.CallStatic(methodName, javaArgs);
}

engine::JavaLocalRef PluginAndroid::NewHashMap() {
    return engine::JavaLocalRef(engine::NativeBridge::NewObject("java.util.HashMap"));
}

PluginAndroid::EventCallArgs::EventCallArgs() {
    thread_local Lists kept;
    // The kept lists are taken when a Java method called from an event call sends another event on
    // this thread. The inner call then gets its own lists, so it can't overwrite the outer call's
    // arguments.
    if (kept.inUse) {
        _lists = &_own.emplace();
    } else {
        _lists = &kept;
    }
    _lists->inUse = true;
}

PluginAndroid::EventCallArgs::~EventCallArgs() {
    // Only the mark is cleared; the values stay, so the next call can reuse their storage.
    _lists->inUse = false;
}

// The result refers to the lists held here, so it must be used before this object goes away or
// Call runs again.
const engine::JavaArgs& PluginAndroid::EventCallArgs::Call(std::string_view eventName, engine::JavaObject map,
                                                           int eventRevision) {
    engine::JavaArgs& call = _lists->call;
    call[0].SetText(eventName);
    call[1] = map;
    call[2] = static_cast<std::int32_t>(eventRevision);
    return call;
}

void PluginAndroid::PutEntry(engine::JavaObject map, std::string_view key, std::string_view value,
                             engine::JavaArgs& args) {
    // Both slots are overwritten for each entry, so one two-element list serves the whole map.
    args[0].SetText(key);
    args[1].SetText(value);
    engine::NativeBridge::CallMethod(map, "put", kPutSignature, args);
}

}  // namespace foundation
