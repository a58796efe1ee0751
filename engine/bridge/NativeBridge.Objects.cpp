// The bridge's Java object table: the two Java classes the game makes objects of.
#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/bridge/JavaException.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kStringClass = "java.lang.String";
constexpr const char* kHashMapClass = "java.util.HashMap";
constexpr const char* kPutSignature = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";

struct JavaObjectData {
    std::string className;
    std::string text;        // a String's characters
    JavaMapEntries entries;  // a HashMap's entries
};

struct ObjectState {
    std::mutex mutex;
    std::map<std::int64_t, JavaObjectData> objects;
    std::int64_t nextId = 1;
};

ObjectState& Objects() {
    static auto* state = new ObjectState();
    return *state;
}

// Callers hold the table's lock.
JavaObjectData& Lookup(ObjectState& s, JavaObject object) {
    auto it = s.objects.find(object.Id());
    if (it == s.objects.end()) {
        throw NativeBridgeError("use of a released or unknown Java object #" + std::to_string(object.Id()));
    }
    return it->second;
}

std::string ArgumentKinds(const JavaArgs& args) {
    std::string kinds;
    for (const JavaValue& arg : args) {
        kinds += (kinds.empty() ? "" : ", ") + std::string(JavaKindName(arg.Kind()));
    }
    return "(" + kinds + ")";
}

// What the map keeps of a key or value: Java strings by their characters, or null.
std::optional<std::string> MapText(ObjectState& s, const JavaValue& value) {
    if (value.Kind() == JavaKind::Object) {
        JavaObjectData& data = Lookup(s, value.As<JavaObject>());
        if (data.className == kStringClass) {
            return data.text;
        }
    } else if (value.Kind() == JavaKind::Null || value.Kind() == JavaKind::String) {
        return value.As<std::optional<std::string>>();
    }
    throw JavaException("java.lang.IllegalArgumentException",
                        "this HashMap holds strings only, not " + std::string(JavaKindName(value.Kind())));
}

JavaValue Put(ObjectState& s, JavaObjectData& map, const JavaArgs& args) {
    std::optional<std::string> key = MapText(s, args[0]);
    std::optional<std::string> value = MapText(s, args[1]);
    auto it = std::find_if(map.entries.begin(), map.entries.end(), [&key](const auto& e) { return e.first == key; });
    if (it == map.entries.end()) {
        map.entries.emplace_back(std::move(key), std::move(value));
        return {};
    }
    return JavaValue(std::exchange(it->second, std::move(value)));
}

JavaObjectData MakeObject(const std::string& className, const JavaArgs& args) {
    if (className == kStringClass && args.size() == 1 && args[0].Kind() == JavaKind::String) {
        return JavaObjectData{className, args[0].As<std::string>(), {}};
    }
    if (className == kStringClass && args.size() == 1 && args[0].IsNull()) {
        throw JavaException("java.lang.NullPointerException", "new String(null)");
    }
    if (className == kHashMapClass && args.empty()) {
        return JavaObjectData{className, {}, {}};
    }
    if (className == kStringClass || className == kHashMapClass || NativeBridge::HasJavaClass(className)) {
        throw JavaException("java.lang.NoSuchMethodError", "no constructor " + className + ArgumentKinds(args));
    }
    throw JavaException("java.lang.ClassNotFoundException", className);
}

}  // namespace

JavaObject NativeBridge::NewObject(const std::string& className, const JavaArgs& args) {
    JavaObjectData data = MakeObject(className, args);
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    std::int64_t id = s.nextId++;
    s.objects.emplace(id, std::move(data));
    return JavaObject(id);
}

JavaValue NativeBridge::CallMethod(JavaObject object, std::string_view methodName, std::string_view signature,
                                   const JavaArgs& args) {
    if (object.IsNull()) {
        throw JavaException("java.lang.NullPointerException", "call of " + std::string(methodName) + " on null");
    }
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    JavaObjectData& data = Lookup(s, object);
    if (data.className == kHashMapClass && methodName == "put" && signature == kPutSignature && args.size() == 2) {
        return Put(s, data, args);
    }
    throw JavaException("java.lang.NoSuchMethodError", "no method " + std::string(methodName) + std::string(signature) +
                                                           " in " + data.className + " for " + ArgumentKinds(args));
}

void NativeBridge::ReleaseObject(JavaObject object) {
    if (object.IsNull()) {
        return;
    }
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    if (s.objects.erase(object.Id()) == 0) {
        Log::Warning("Java object #" + std::to_string(object.Id()) + " released twice or never made", "NativeBridge");
    }
}

std::size_t NativeBridge::LiveObjectCount() {
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    return s.objects.size();
}

std::string NativeBridge::ObjectClassName(JavaObject object) {
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    return Lookup(s, object).className;
}

std::string NativeBridge::StringValue(JavaObject object) {
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    const JavaObjectData& data = Lookup(s, object);
    if (data.className != kStringClass) {
        throw JavaException("java.lang.ClassCastException", data.className + " is not a " + kStringClass);
    }
    return data.text;
}

JavaMapEntries NativeBridge::MapEntries(JavaObject object) {
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    const JavaObjectData& data = Lookup(s, object);
    if (data.className != kHashMapClass) {
        throw JavaException("java.lang.ClassCastException", data.className + " is not a " + kHashMapClass);
    }
    return data.entries;
}

void NativeBridge::ResetObjects() {
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    s.objects.clear();
}

}  // namespace engine
