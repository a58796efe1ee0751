#pragma once
// The registry that creates components and data assets by type name and fills their fields
// from JSON. Each type registers itself once at start-up, in a static RegisterType() at the foot
// of its own .cpp that its library's registration function calls (static initialisers would be
// dropped by the linker in static libraries):
//
//   void QuitGamePopup::RegisterType() {
//       TypeBuilder<QuitGamePopup>("QuitGamePopup")
//           .Inherits<foundation::BackKeyListener>()
//           .Field("_resumeButton", &QuitGamePopup::_resumeButton);
//   }
//
// Field values in documents:
//   numbers, booleans, texts; enums as numbers (or names when EnumNames<E> is specialised);
//   Vector2/Vector3 as [x, y(, z)]; Quaternion as Euler degrees [x, y, z] or [x, y, z, w];
//   Color as [r, g, b(, a)] or "#RRGGBB(AA)"; lists as arrays; registered plain structs as objects;
//   Ref<T> to a scene object or one of its components as {"ref": "<object id>"};
//   std::shared_ptr<T> to a data asset as "<asset key>" (or {"asset": "<key>"}).

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>  // documents

#include "engine/types/FieldCodec.h"
#include "engine/types/MethodInfo.h"

namespace engine {

class Asset;
class Component;

struct FieldInfo {
    std::string name;
    // Reads the JSON value into the field of the object `target` points at (the registered type).
    std::function<void(void* target, const nlohmann::json& value, LoadContext& context)> read;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> createComponent;  // null for abstract types
    std::function<std::shared_ptr<Asset>()> createAsset;
    // Turns a Component*/Asset* of this type into the pointer `read` expects.
    std::function<void*(Component*)> fromComponent;
    std::function<void*(Asset*)> fromAsset;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Reads every field named in `fields` (a JSON object); unknown names are reported.
    void ReadFields(void* target, const nlohmann::json& fieldValues, LoadContext& context) const;
    const MethodInfo* FindMethod(const std::string& methodName) const {
        auto it = std::find_if(methods.begin(), methods.end(), [&](const MethodInfo& m) { return m.name == methodName; });
        return it != methods.end() ? &*it : nullptr;
    }
};

class TypeRegistry {
public:
    static TypeInfo& Add(std::string name, std::type_index type);
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // A new component of the named type with its registered name set, or null (logged).
    static std::unique_ptr<Component> CreateComponent(const std::string& name);
    static std::shared_ptr<Asset> CreateAsset(const std::string& name);
    static void Clear();

private:
    static void SetTypeName(Component& component, const std::string& name);
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) : _info(&TypeRegistry::Add(std::move(name), typeid(T))) {
        if constexpr (std::is_base_of_v<Component, T>) {
            _info->fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                _info->createComponent = [] { return std::unique_ptr<Component>(new T()); };
            }
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            _info->fromAsset = [](Asset* a) -> void* { return dynamic_cast<T*>(a); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                _info->createAsset = [] { return std::shared_ptr<Asset>(new T()); };
            }
        }
    }

    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        _info->fields.push_back(FieldInfo{std::move(name), [member](void* target, const nlohmann::json& v, LoadContext& ctx) {
                                              FieldCodec<F>::Read(v, static_cast<T*>(target)->*member, ctx);
                                          }});
        return *this;
    }

    // A method scene data may call by name (MethodInfo): no parameter, or one bool, int,
    // float or text.
    TypeBuilder& Method(std::string name, void (T::*method)()) {
        _info->methods.push_back(MethodInfo{std::move(name), [method](void* target, const MethodArgument&) {
                                                (static_cast<T*>(target)->*method)();
                                                return true;
                                            }});
        return *this;
    }
    template <class P>
    TypeBuilder& Method(std::string name, void (T::*method)(P)) {
        using Value = std::remove_cvref_t<P>;
        _info->methods.push_back(MethodInfo{std::move(name), [method](void* target, const MethodArgument& argument) {
                                                std::optional<Value> value = detail::ArgumentAs<Value>(argument);
                                                if (value) {
                                                    (static_cast<T*>(target)->*method)(*value);
                                                }
                                                return value.has_value();
                                            }});
        return *this;
    }

    // Takes over the fields and methods of an already registered base type.
    template <class B>
    TypeBuilder& Inherits() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* base = TypeRegistry::Find(typeid(B));
        if (base == nullptr) {
            throw std::logic_error("base type of " + _info->name + " must be registered first");
        }
        for (const FieldInfo& f : base->fields) {
            auto read = f.read;
            _info->fields.push_back(FieldInfo{f.name, [read](void* target, const nlohmann::json& v, LoadContext& ctx) {
                                                  read(static_cast<B*>(static_cast<T*>(target)), v, ctx);
                                              }});
        }
        for (const MethodInfo& m : base->methods) {
            auto invoke = m.invoke;
            _info->methods.push_back(MethodInfo{m.name, [invoke](void* target, const MethodArgument& argument) {
                                                    return invoke(static_cast<B*>(static_cast<T*>(target)), argument);
                                                }});
        }
        return *this;
    }

private:
    TypeInfo* _info;
};

}  // namespace engine
