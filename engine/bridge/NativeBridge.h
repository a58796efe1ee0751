#pragma once
// The stand-in for the phone's native bridge. On the device the game reaches Java classes
// through static calls (and, on iOS, native functions), and the native side answers later by
// sending a message to a scene object named in the call. Here:
//
// - Java classes are registered by name with their static methods (JavaClassDefinition);
//   callers reach them through JavaClass. A missing class or method, or an exception of the
//   method, is raised to the caller as a JavaException, as on the device.
// - Java objects live in the bridge's table: "java.lang.String" (made from one text) and
//   "java.util.HashMap" (made from nothing; "put" fills it). The caller releases what it made.
// - Native functions (the iOS side) are registered by name and take a text array.
// - Messages to a named scene object (SendMessage) are queued from any thread and delivered on
//   the main thread once per frame, never in the frame they were sent in, so an answer never
//   arrives inside the call that caused it.
// - Every static call and native function call is recorded, for tests.
//
// Creating or destroying the Engine resets all of it, registrations included: stand-ins
// register once the Engine exists. Registration and calls are thread-safe; the methods and
// functions run on the caller's thread, without the bridge's lock held.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/JavaValue.h"

namespace engine {

struct JavaCall {
    std::string className;
    std::string methodName;
    JavaArgs args;
};

struct NativeFunctionCall {
    std::string functionName;
    std::vector<std::string> args;
};

using NativeFunctionBody = std::function<void(const std::vector<std::string>&)>;
using JavaMapEntries = std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>;

class NativeBridge {
public:
    // The call logs keep this many of the latest calls each.
    static constexpr std::size_t kCallLogCapacity = 64;

    // --- Java classes
    // Registers (or replaces) the class named like "com.example.Plugin".
    static void RegisterJavaClass(std::string className, JavaClassDefinition definition);
    static void UnregisterJavaClass(const std::string& className);
    static bool HasJavaClass(const std::string& className);
    // Throws java.lang.ClassNotFoundException or java.lang.NoSuchMethodError when the class or
    // method is missing; a JavaException of the method as it is, and any other exception of it
    // as a java.lang.RuntimeException.
    static JavaValue CallStaticMethod(const std::string& className, const std::string& methodName,
                                      const JavaArgs& args);

    // --- Java objects
    // A released object's storage is kept for the next one, so making and releasing a map per
    // call (each analytics event) reuses its memory.
    static JavaObject NewObject(std::string_view className, const JavaArgs& args = {});
    // Calls an instance method given by name and JNI signature ("put" of a HashMap takes
    // "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;"). A String object argument
    // counts as its text.
    static JavaValue CallMethod(JavaObject object, std::string_view methodName, std::string_view signature,
                                const JavaArgs& args);
    // Releasing the null handle does nothing; releasing twice is logged.
    static void ReleaseObject(JavaObject object);
    static std::size_t LiveObjectCount();
    // Readers for stand-ins and tests. A released or unknown handle throws NativeBridgeError.
    static std::string ObjectClassName(JavaObject object);
    static std::string StringValue(JavaObject object);
    // A HashMap's entries in insertion order (a key put again keeps its place).
    static JavaMapEntries MapEntries(JavaObject object);
    // The same entries written over the first ones of `into` (which grows when it must and
    // never shrinks, so its texts keep their storage); answers how many there are.
    static std::size_t CopyMapEntries(JavaObject object, JavaMapEntries& into);

    // --- Native functions (iOS)
    static void RegisterNativeFunction(std::string name, NativeFunctionBody function);
    static void UnregisterNativeFunction(const std::string& name);
    // Throws NativeBridgeError when no function of that name is registered.
    static void CallNativeFunction(const std::string& name, const std::vector<std::string>& args);

    // --- Call logs, oldest first; a call is recorded when it reaches its method or function.
    // The log's entries are reused once it is full, so recording a call of the same shape as
    // the one it replaces allocates nothing.
    static std::vector<JavaCall> JavaCalls();
    static std::vector<NativeFunctionCall> NativeFunctionCalls();
    static void ClearCallLogs();

    // --- Messages to scene objects
    // Thread-safe. Delivered to the first active, not yet destroyed scene object of that name
    // (persistent scene first, then the loaded scenes in load order): every component of it
    // that is a NativeMessageReceiver gets the message. A message for no such object, or one
    // that no component handles, is logged and dropped; a handler that throws is logged.
    static void SendMessage(std::string objectName, std::string methodName, std::string message);
    // The frame loop only: delivers the messages sent before this frame.
    static void DeliverMessages();
    static std::size_t PendingMessageCount();

    // Forgets classes, functions, objects, logs and queued messages.
    static void Reset();

private:
    static void ResetObjects();
    static void ResetMessages();
};

}  // namespace engine
