#include "engine/bridge/NativeBridge.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/bridge/CallRing.h"
#include "engine/bridge/JavaException.h"

namespace engine {
namespace {

struct RegistryState {
    std::mutex mutex;
    // Shared ownership lets a running call keep its class or function after the entry is replaced
    // or erased.
    std::map<std::string, std::shared_ptr<const JavaClassDefinition>> classes;
    std::map<std::string, std::shared_ptr<const NativeFunctionBody>> functions;
    CallRing<JavaCall, NativeBridge::kCallLogCapacity> javaCalls;
    CallRing<NativeFunctionCall, NativeBridge::kCallLogCapacity> functionCalls;
};

// Never destroyed: a stand-in's worker thread may still reach it while the process exits.
RegistryState& Registry() {
    static auto* state = new RegistryState();
    return *state;
}

// Callers hold the registry's lock while the log is walked; the copy they get no longer depends on
// it.
template <class Entry>
std::vector<Entry> Oldest(const CallRing<Entry, NativeBridge::kCallLogCapacity>& log) {
    std::vector<Entry> calls;
    calls.reserve(log.Size());
    log.ForEach([&calls](const Entry& call) { calls.push_back(call); });
    return calls;
}

std::shared_ptr<const JavaClassDefinition> FindClass(const std::string& className) {
    RegistryState& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(className);
    return it != r.classes.end() ? it->second : nullptr;
}

// Runs with no lock held. Throwables that do not derive from std::exception pass through
// unchanged.
JavaValue Invoke(const JavaStaticMethod& method, const JavaArgs& args) {
    try {
        return method(args);
    } catch (const NativeBridgeError&) {
        throw;
    } catch (const std::exception& failure) {
        // Whatever goes wrong on the Java side reaches the caller as a Java throwable.
        throw JavaException("java.lang.RuntimeException", failure.what());
    }
}

}  // namespace

void NativeBridge::RegisterJavaClass(std::string className, JavaClassDefinition definition) {
    RegistryState& r = Registry();
    std::lock_guard lock(r.mutex);
    // Replaces a class of the same name as a whole; methods of the old definition are not merged
    // in.
    r.classes[std::move(className)] = std::make_shared<const JavaClassDefinition>(std::move(definition));
}

void NativeBridge::UnregisterJavaClass(const std::string& className) {
    RegistryState& r = Registry();
    std::lock_guard lock(r.mutex);
    r.classes.erase(className);
}

bool NativeBridge::HasJavaClass(const std::string& className) {
    return FindClass(className) != nullptr;
}

JavaValue NativeBridge::CallStaticMethod(const std::string& className, const std::string& methodName,
                                         const JavaArgs& args) {
    // Held for the call, so a class unregistered meanwhile by another thread stays whole.
    std::shared_ptr<const JavaClassDefinition> definition = FindClass(className);
    if (definition == nullptr) {
        throw JavaException("java.lang.ClassNotFoundException", className);
    }
    // Points into the definition held above, so it stays good until this function returns.
    const JavaStaticMethod* method = definition->Find(methodName);
    if (method == nullptr) {
        throw JavaException("java.lang.NoSuchMethodError", "no static method \"" + methodName + "\" in " + className);
    }
    {
        // The entry is written before the method runs, so a call that then throws is in the log as
        // well. The block ends the lock before Invoke.
        RegistryState& r = Registry();
        std::lock_guard lock(r.mutex);
        JavaCall& call = r.javaCalls.Next();
        call.className = className;
        call.methodName = methodName;
        call.args = args;
    }
    return Invoke(*method, args);
}

void NativeBridge::RegisterNativeFunction(std::string name, NativeFunctionBody function) {
    RegistryState& r = Registry();
    std::lock_guard lock(r.mutex);
    r.functions[std::move(name)] = std::make_shared<const NativeFunctionBody>(std::move(function));
}

void NativeBridge::UnregisterNativeFunction(const std::string& name) {
    RegistryState& r = Registry();
    std::lock_guard lock(r.mutex);
    r.functions.erase(name);
}

// Gives no result and, unlike CallStaticMethod, lets the function's exceptions through as they
// are.
void NativeBridge::CallNativeFunction(const std::string& name, const std::vector<std::string>& args) {
    std::shared_ptr<const NativeFunctionBody> function;
    {
        RegistryState& r = Registry();
        std::lock_guard lock(r.mutex);
        auto it = r.functions.find(name);
        // A name registered with an empty function counts as missing.
        if (it == r.functions.end() || !*it->second) {
            throw NativeBridgeError("EntryPointNotFoundException: Unable to find an entry point named '" + name + "'");
        }
        // Taken under the lock, so the function outlives an unregistering that happens while it
        // runs.
        function = it->second;
        NativeFunctionCall& call = r.functionCalls.Next();
        call.functionName = name;
        call.args = args;
    }
    (*function)(args);
}

std::vector<JavaCall> NativeBridge::JavaCalls() {
    RegistryState& r = Registry();
    std::lock_guard lock(r.mutex);
    return Oldest(r.javaCalls);
}

std::vector<NativeFunctionCall> NativeBridge::NativeFunctionCalls() {
    RegistryState& r = Registry();
    std::lock_guard lock(r.mutex);
    return Oldest(r.functionCalls);
}

void NativeBridge::ClearCallLogs() {
    RegistryState& r = Registry();
    std::lock_guard lock(r.mutex);
    r.javaCalls.Clear();
    r.functionCalls.Clear();
}

void NativeBridge::Reset() {
    {
        // The block releases the registry's lock before the two resets below take their own, so no
        // two of these locks are held at once.
        RegistryState& r = Registry();
        std::lock_guard lock(r.mutex);
        r.classes.clear();
        r.functions.clear();
        r.javaCalls.Free();
        r.functionCalls.Free();
    }
    ResetObjects();
    ResetMessages();
}

}  // namespace engine
