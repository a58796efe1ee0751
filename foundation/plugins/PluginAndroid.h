#pragma once
// Base of the plugins that reach a Java class of the phone through static calls. Failures of
// the Java side (a missing class or method, a Java exception) reach the caller of the call as
// engine::JavaException; the bridge adds no handling of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaLocalRef.h"
#include "engine/bridge/JavaValue.h"
#include "foundation/plugins/PluginNative.h"

namespace foundation {

class PluginAndroid : public PluginNative {
protected:
    // Binds the class javaPackageName + "." + javaClassName.
    PluginAndroid(const std::string& javaPackageName, const std::string& javaClassName);

    // The arguments go to Java unchanged; a string array stays one Java String[].
    void CallStaticMethod(const std::string& methodName, const engine::JavaArgs& args = {}) const;
    // The same, with the Java result as T (used with texts and booleans; a Java null reads as
    // the empty text, or as nullopt for std::optional<std::string>).
    template <class T>
    T CallStaticMethod(const std::string& methodName, const engine::JavaArgs& args = {}) const {
        return _pluginClass.CallStatic<T>(methodName, args);
    }

    // Calls the Java method with [callback object name, "OnSuccess", "OnError", args...].
    void CallAsyncStaticMethod(const std::string& methodName, PluginCallback successAction, PluginCallback errorAction,
                               const engine::JavaArgs& args = {});
    // Calls it with [callback object name, "OnSuccess", "OnError", "OnStatusUpdate", args...].
    void CallAsyncStaticMethodWithStatusUpdate(const std::string& methodName, PluginCallback successAction,
                                               PluginCallback errorAction, PluginCallback statusUpdateAction,
                                               const std::vector<std::string>& args);

    // The event form: the text-to-text `parameters` (any range of key/value pairs of texts,
    // optional texts or C strings) go into a new java.util.HashMap in their order, a null key
    // or value as the empty text, each text handed to "put" as it is (the bridge makes the
    // Java strings); the Java method gets (eventName, the map, eventRevision as a Java int).
    // The map is released, also when the call fails. The argument lists are kept per thread
    // and reused, so a call allocates nothing of its own once its texts have fit before.
    template <class Map>
    void CallStaticMethod(const std::string& methodName, const std::string& eventName, const Map& parameters,
                          int eventRevision) const {
        engine::JavaLocalRef map = NewHashMap();
        EventCallArgs args;
        for (const auto& [key, value] : parameters) {
            PutEntry(map.Get(), TextOrEmpty(key), TextOrEmpty(value), args.Entry());
        }
        _pluginClass.CallStatic(methodName, args.Call(eventName, map.Get(), eventRevision));
    }

    engine::JavaClass _pluginClass;

private:
    // The argument lists of one event call: the thread's kept ones, or fresh ones when a call
    // on this thread is already using those (a Java method that sends an event itself).
    class EventCallArgs {
    public:
        EventCallArgs();
        ~EventCallArgs();
        EventCallArgs(const EventCallArgs&) = delete;
        EventCallArgs& operator=(const EventCallArgs&) = delete;

        engine::JavaArgs& Entry() { return _lists->entry; }
        const engine::JavaArgs& Call(std::string_view eventName, engine::JavaObject map, int eventRevision);

    private:
        struct Lists {
            Lists() : entry(2), call(3), inUse(false) {}
            engine::JavaArgs entry;  // [key, value] of one "put"
            engine::JavaArgs call;   // [event name, map, revision]
            bool inUse;
        };
        Lists* _lists = nullptr;
        std::optional<Lists> _own;
    };

    static engine::JavaLocalRef NewHashMap();
    static void PutEntry(engine::JavaObject map, std::string_view key, std::string_view value, engine::JavaArgs& args);

    static std::string_view TextOrEmpty(const std::string& text) { return text; }
    static std::string_view TextOrEmpty(std::string_view text) { return text; }
    static std::string_view TextOrEmpty(const std::optional<std::string>& text) {
        return text ? std::string_view(*text) : std::string_view();
    }
    static std::string_view TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }
};

}  // namespace foundation
