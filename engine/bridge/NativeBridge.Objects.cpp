// The bridge's Java object table: the two Java classes the game makes objects of.
#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bridge/JavaException.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kStringClass = "java.lang.String";
constexpr const char* kHashMapClass = "java.util.HashMap";
// A JNI method descriptor: two Object parameters and an Object result. CallMethod compares it as
// text, so a caller's signature must match it character for character.
constexpr const char* kPutSignature = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";

// One record serves both classes, and className tells which fields count. A reused record can
// still hold pairs of an earlier HashMap, so nothing may be read past entryCount.
struct JavaObjectData {
    std::string className;
    std::string text;        // a String's characters
    JavaMapEntries entries;  // a HashMap's entries: the first entryCount count, the rest is kept storage
    std::size_t entryCount = 0;
};

using ObjectTable = std::map<std::int64_t, JavaObjectData>;

struct ObjectState {
    // Released objects kept for reuse, with their texts' storage.
    static constexpr std::size_t kSpareObjects = 8;

    // ReleaseObject keeps no more spares than this, so adding one does not have to allocate.
    ObjectState() { spare.reserve(kSpareObjects); }

    std::mutex mutex;
    ObjectTable objects;
    std::vector<ObjectTable::node_type> spare;
    // Starts at 1 because id 0 is Java null. It is not set back by ResetObjects, so a handle from
    // before a reset cannot match a newer object.
    std::int64_t nextId = 1;
};

ObjectState& Objects() {
    static auto* state = new ObjectState();
    return *state;
}

// Callers hold the table's lock.
JavaObjectData& Lookup(ObjectState& s, JavaObject object) {
    // Id 0 is not given out, so the null handle ends in this error too.
    auto it = s.objects.find(object.Id());
    if (it == s.objects.end()) {
        throw NativeBridgeError("use of a released or unknown Java object #" + std::to_string(object.Id()));
    }
    return it->second;
}

// Gives "(String, int)" for a text and an int, and "()" for no arguments.
std::string ArgumentKinds(const JavaArgs& args) {
    std::string kinds;
    for (const JavaValue& arg : args) {
        kinds += (kinds.empty() ? "" : ", ") + std::string(JavaKindName(arg.Kind()));
    }
    return "(" + kinds + ")";
}

// What the map keeps of a key or value: Java strings by their characters, or null. The view
// is into the argument or into the String object, both alive for the put.
std::optional<std::string_view> MapText(ObjectState& s, const JavaValue& value) {
    // An object counts only when it is a Java String; a HashMap as key or value falls through to
    // the throw below, as a number does.
    if (value.Kind() == JavaKind::Object) {
        JavaObjectData& data = Lookup(s, value.As<JavaObject>());
        if (data.className == kStringClass) {
            return data.text;
        }
    } else if (value.Kind() == JavaKind::String) {
        return value.AsText();
    } else if (value.Kind() == JavaKind::Null) {
        return std::nullopt;
    }
    throw JavaException("java.lang.IllegalArgumentException",
                        "this HashMap holds strings only, not " + std::string(JavaKindName(value.Kind())));
}

// Two nulls match, but null and the empty text do not. The texts are compared only when both are
// there.
bool SameText(const std::optional<std::string>& kept, const std::optional<std::string_view>& text) {
    return kept.has_value() == text.has_value() && (!kept || std::string_view(*kept) == *text);
}

void AssignText(std::optional<std::string>& kept, const std::optional<std::string_view>& text) {
    if (!text) {
        kept.reset();
    } else if (kept) {
        // Overwrites in place, so a reused entry keeps its characters' storage.
        kept->assign(*text);
    } else {
        kept.emplace(*text);
    }
}

// Both arguments are read before the map is touched, so a refused key or value leaves it as it
// was. The result is the value replaced, or null for a new key: putting "a" with "1" gives null,
// then "a" with "2" gives "1".
JavaValue Put(ObjectState& s, JavaObjectData& map, const JavaArgs& args) {
    std::optional<std::string_view> key = MapText(s, args[0]);
    std::optional<std::string_view> value = MapText(s, args[1]);
    // The end of the live pairs, not of the vector: the slots behind it may hold old keys, which
    // must not be found.
    auto end = map.entries.begin() + static_cast<std::ptrdiff_t>(map.entryCount);
    auto it = std::find_if(map.entries.begin(), end, [&key](const auto& e) { return SameText(e.first, key); });
    if (it != end) {
        // Copied out before the entry is overwritten.
        JavaValue previous(it->second);
        AssignText(it->second, value);
        return previous;
    }
    // Grows only when no kept slot is left. With 5 slots and a count of 3, the new pair goes into
    // slot 3 and the count becomes 4.
    if (map.entryCount == map.entries.size()) {
        map.entries.emplace_back();
    }
    auto& entry = map.entries[map.entryCount++];
    // Key and value are both set, null included, since a kept slot still holds its old pair.
    AssignText(entry.first, key);
    AssignText(entry.second, value);
    return {};
}

// Throws as Java does when the class has no such constructor.
void CheckConstructor(std::string_view className, const JavaArgs& args) {
    if (className == kStringClass && args.size() == 1 && args[0].Kind() == JavaKind::String) {
        return;
    }
    if (className == kStringClass && args.size() == 1 && args[0].IsNull()) {
        throw JavaException("java.lang.NullPointerException", "new String(null)");
    }
    if (className == kHashMapClass && args.empty()) {
        return;
    }
    std::string name(className);
    if (className == kStringClass || className == kHashMapClass || NativeBridge::HasJavaClass(name)) {
        throw JavaException("java.lang.NoSuchMethodError", "no constructor " + name + ArgumentKinds(args));
    }
    throw JavaException("java.lang.ClassNotFoundException", name);
}

}  // namespace

JavaObject NativeBridge::NewObject(std::string_view className, const JavaArgs& args) {
    // Comes before the lock and the new id, so a refused call changes nothing and the registry's
    // lock, taken by HasJavaClass, is not nested in the table's.
    CheckConstructor(className, args);
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    std::int64_t id = s.nextId++;
    JavaObjectData* data = nullptr;
    if (s.spare.empty()) {
        data = &s.objects.try_emplace(id).first->second;
    } else {
        // A spare map node is given the new id and put back, which reuses the node and the storage
        // in its record. The id is unused, so the insert cannot meet an existing entry.
        ObjectTable::node_type node = std::move(s.spare.back());
        s.spare.pop_back();
        node.key() = id;
        data = &s.objects.insert(std::move(node)).position->second;
    }
    data->className.assign(className);
    // Hides the pairs of the record's former life without freeing their storage.
    data->entryCount = 0;
    if (className == kStringClass) {
        // CheckConstructor has made sure that there is exactly one argument and that it is a text.
        data->text.assign(args[0].AsText());
    } else {
        data->text.clear();
    }
    return JavaObject(id);
}

JavaValue NativeBridge::CallMethod(JavaObject object, std::string_view methodName, std::string_view signature,
                                   const JavaArgs& args) {
    // A null handle fails as in Java, while a released one gets the plain NativeBridgeError from
    // Lookup.
    if (object.IsNull()) {
        throw JavaException("java.lang.NullPointerException", "call of " + std::string(methodName) + " on null");
    }
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    JavaObjectData& data = Lookup(s, object);
    // The class, name, signature and argument count must all fit; any other call is reported as a
    // missing method.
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
    // Takes the node out without destroying its record. An unknown id gives an empty node and only
    // a warning: the destructor of JavaLocalRef comes through here, and an exception leaving it
    // would end the process.
    ObjectTable::node_type node = s.objects.extract(object.Id());
    if (node.empty()) {
        Log::Warning("Java object #" + std::to_string(object.Id()) + " released twice or never made", "NativeBridge");
    } else if (s.spare.size() < ObjectState::kSpareObjects) {
        s.spare.push_back(std::move(node));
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

// Returns a copy, because the record may be released and reused as soon as the lock is gone.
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
    // Only the live pairs are copied, in the order their keys were first put.
    return {data.entries.begin(), data.entries.begin() + static_cast<std::ptrdiff_t>(data.entryCount)};
}

std::size_t NativeBridge::CopyMapEntries(JavaObject object, JavaMapEntries& into) {
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    const JavaObjectData& data = Lookup(s, object);
    if (data.className != kHashMapClass) {
        throw JavaException("java.lang.ClassCastException", data.className + " is not a " + kHashMapClass);
    }
    // The buffer grows but does not shrink, so the caller must go by the returned count: 2 pairs
    // copied into a buffer of 5 leave slots 2 to 4 with their old contents.
    if (into.size() < data.entryCount) {
        into.resize(data.entryCount);
    }
    for (std::size_t i = 0; i < data.entryCount; ++i) {
        into[i] = data.entries[i];
    }
    return data.entryCount;
}

void NativeBridge::ResetObjects() {
    ObjectState& s = Objects();
    std::lock_guard lock(s.mutex);
    // Handles still held outside become unknown: using one throws, and releasing one logs a
    // warning.
    s.objects.clear();
    s.spare.clear();
}

}  // namespace engine
