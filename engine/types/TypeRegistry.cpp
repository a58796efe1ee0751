/*
 * Keeps the name and type lookup for registered types, and uses it to create objects and fill
 * their fields from JSON. Add makes an entry that the registration code then fills with fields and
 * factories; Find and the Create calls look it up later by name or type. ReadFields applies a JSON
 * object to one instance, and a field that is itself a registered struct comes back through
 * ReadRegisteredStruct, so nested objects recurse. All of it works on one shared registry, which
 * has no lock.
 */
#include "engine/types/TypeRegistry.h"

#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

// byName owns the entries; byType points into them, so a pointer here must not outlive its owner
// there.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

void TypeInfo::ReadFields(void* target, const nlohmann::json& values, LoadContext& context) const {
    if (!values.is_object()) {
        Log::Error("Fields of " + name + " in " + context.Document() + " are not an object");
        return;
    }
    // The loop runs over the document's keys, not over the registered fields, so a field the
    // document leaves out keeps the value the object already had.
    for (auto it = values.begin(); it != values.end(); ++it) {
        auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == it.key(); });
        if (field == fields.end()) {
            Log::Warning("Unknown field '" + it.key() + "' of " + name + " in " + context.Document());
            continue;
        }
        // Caught per field, so one bad value is logged and the remaining fields are still read.
        try {
            field->read(target, it.value(), context);
        } catch (const std::exception& e) {
            Log::Error("Field '" + it.key() + "' of " + name + " in " + context.Document() + ": " + e.what());
        }
    }
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    Registry& r = R();
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // Taken before the move: the entry stays at the same heap address when the map takes over
    // ownership.
    TypeInfo& ref = *info;
    // Registering again replaces the entry: registration functions may run once per engine.
    r.byName[name] = std::move(info);
    r.byType[type] = &ref;
    return ref;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = R().byName.find(name);
    return it != R().byName.end() ? it->second.get() : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it != R().byType.end() ? it->second : nullptr;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(const std::string& name) {
    const TypeInfo* info = Find(name);
    // The factory is empty for assets, abstract types and types without a default constructor, so
    // a known name can still give null.
    if (info == nullptr || !info->createComponent) {
        return nullptr;
    }
    std::unique_ptr<Component> component = info->createComponent();
    SetTypeName(*component, name);
    return component;
}

std::shared_ptr<Asset> TypeRegistry::CreateAsset(const std::string& name) {
    const TypeInfo* info = Find(name);
    if (info == nullptr || !info->createAsset) {
        return nullptr;
    }
    return info->createAsset();
}

void TypeRegistry::SetTypeName(Component& component, const std::string& name) { component._typeName = name; }

void TypeRegistry::Clear() {
    // The plain pointers go before the entries they point to.
    R().byType.clear();
    R().byName.clear();
}

namespace detail {

void ReadRegisteredStruct(std::type_index type, void* target, const nlohmann::json& value, LoadContext& context) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (info == nullptr) {
        // Thrown rather than logged here, so that the caller reading the enclosing field can
        // report it under that field's name.
        throw FieldError(std::string("no registered fields for ") + type.name());
    }
    info->ReadFields(target, value, context);
}

}  // namespace detail
}  // namespace engine
