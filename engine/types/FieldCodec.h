/*
 * Turns JSON values into typed fields, with the reader picked at compile time from the field's
 * type. The primary template handles plain numbers, enums and registered structs; specialisations
 * handle texts, math types, containers, object references and assets, and the containers call the
 * codec of their element type. A value of the wrong shape raises FieldError. Object references are
 * the one kind that is not finished on reading: they leave a callback in the LoadContext, which
 * fills the field when ResolveReferences runs.
 */
#pragma once
// How one field value is read from a document. FieldCodec<F> is specialised per field type;
// LoadContext carries what a whole document's load shares: object ids for references,
// the deferred reference assignments and the name of the document for error messages.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>  // std::in_range
#include <vector>

#include <nlohmann/json.hpp>  // documents

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Asset;
class SceneObject;
class Transform;

// Raised for a value that does not fit its field; the loader logs it with the field's name.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Expected order: add the objects, read the fields, then resolve the references. Deferred
// callbacks may hold the addresses of fields and of this context, so neither may move or die
// before ResolveReferences has run.
class LoadContext {
public:
    explicit LoadContext(std::string documentName) : _document(std::move(documentName)) {}

    const std::string& Document() const { return _document; }
    void AddObject(const std::string& id, SceneObject& object);
    SceneObject* FindObject(const std::string& id) const;
    // Runs `assign` with the object of `id` once every object of the document exists.
    void DeferReference(std::string id, std::function<void(SceneObject*)> assign);
    // Resolves deferred references; an unknown id is logged and leaves the field null.
    void ResolveReferences();

private:
    std::string _document;
    // Not owned: the objects must stay alive until the references are resolved.
    std::map<std::string, SceneObject*> _objects;
    std::vector<std::pair<std::string, std::function<void(SceneObject*)>>> _deferred;
};

// Specialise to read and write enums by name: a list of {value, "Name"} pairs.
template <class E>
struct EnumNames;

namespace detail {
// Chosen when EnumNames<E> has no specialisation: the primary EnumNames is only declared, so
// naming its `values` fails and the specialisation below drops out.
template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

std::shared_ptr<Asset> LoadAssetForField(const std::string& key);
// The field's type is erased here, so `type` must be the exact type of the object that `target`
// points at.
void ReadRegisteredStruct(std::type_index type, void* target, const nlohmann::json& value, LoadContext& context);
void ReportMissingComponent(const LoadContext& context, const std::string& id);
float ReadFloat(const nlohmann::json& v);

// Whether an integer value fits the field's type, checked before any cast.
template <class F>
bool FitsIn(const nlohmann::json& v) {
    // The parser stores non-negative numbers as unsigned and negative ones as signed, and each is
    // compared in its own form. For an 8-bit unsigned field, 300 fails in the first branch and -1
    // in the second. std::in_range does not take character types, so a char field does not
    // compile.
    return v.is_number_unsigned() ? std::in_range<F>(v.get<std::uint64_t>()) : std::in_range<F>(v.get<std::int64_t>());
}
}  // namespace detail

template <class F, class = void>
struct FieldCodec {
    static void Read(const nlohmann::json& v, F& out, LoadContext& ctx) {
        // bool counts as an integral type, so it has to be tested before the integers.
        if constexpr (std::is_same_v<F, bool>) {
            if (!v.is_boolean()) {
                throw FieldError("expected true or false");
            }
            out = v.get<bool>();
        } else if constexpr (std::is_integral_v<F>) {
            if (!v.is_number_integer() || !detail::FitsIn<F>(v)) {
                throw FieldError("expected a whole number in the field's range");
            }
            out = v.get<F>();
        } else if constexpr (std::is_floating_point_v<F>) {
            out = static_cast<F>(detail::ReadFloat(v));
        } else if constexpr (std::is_enum_v<F>) {
            ReadEnum(v, out);
        } else if constexpr (std::is_class_v<F>) {
            if (!v.is_object()) {
                throw FieldError("expected an object");
            }
            detail::ReadRegisteredStruct(typeid(F), &out, v, ctx);
        } else {
            // The condition depends on F, so it fails only when the template is used with an
            // unsupported type, not whenever the header is included.
            static_assert(sizeof(F) == 0, "no codec for this field type");
        }
    }

private:
    // A text is looked up only if the enum has EnumNames, and the first matching entry wins.
    // Without names a text falls through to the number check and is refused there.
    static void ReadEnum(const nlohmann::json& v, F& out) {
        if constexpr (detail::HasEnumNames<F>::value) {
            if (v.is_string()) {
                for (const auto& [value, name] : EnumNames<F>::values) {
                    if (v.get<std::string>() == name) {
                        out = value;
                        return;
                    }
                }
                throw FieldError("unknown name '" + v.get<std::string>() + "'");
            }
        }
        if (!v.is_number_integer()) {
            throw FieldError("expected an enum value");
        }
        out = static_cast<F>(v.get<std::underlying_type_t<F>>());
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, LoadContext&) {
        if (!v.is_string()) {
            throw FieldError("expected a text");
        }
        out = v.get<std::string>();
    }
};

// The math codecs are full specialisations and no longer templates, so their bodies can live in
// the .cpp file.
template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& v, Vector2& out, LoadContext&);
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& v, Vector3& out, LoadContext&);
};
template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& v, Quaternion& out, LoadContext&);
};
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& v, Color& out, LoadContext&);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(const nlohmann::json& v, std::vector<E>& out, LoadContext& ctx) {
        if (!v.is_array()) {
            throw FieldError("expected a list");
        }
        // Sized first: deferred references keep the address of each element.
        out.clear();
        // Elements start as default values and are then read in place; if one throws, the earlier
        // ones stay read. After this the list must not be resized until references are resolved. A
        // list of bool does not compile, because its elements cannot bind to bool&.
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldCodec<E>::Read(v[i], out[i], ctx);
        }
    }
};

template <class E>
struct FieldCodec<std::optional<E>> {
    static void Read(const nlohmann::json& v, std::optional<E>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        // The value is created first so that the element's codec writes into its final place,
        // whose address a reference inside may keep. If that codec throws, the optional is left
        // holding a value.
        out.emplace();
        FieldCodec<E>::Read(v, *out, ctx);
    }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
    static void Read(const nlohmann::json& v, std::map<std::string, V>& out, LoadContext& ctx) {
        if (!v.is_object()) {
            throw FieldError("expected an object");
        }
        out.clear();
        for (auto it = v.begin(); it != v.end(); ++it) {
            // Inserting into a std::map does not move existing entries, so references deferred for
            // earlier values keep valid addresses.
            FieldCodec<V>::Read(it.value(), out[it.key()], ctx);
        }
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        // Cleared first, so the field is null for a JSON null, after an error and until the
        // reference is resolved.
        out.Reset();
        if (v.is_null()) {
            return;
        }
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
            throw FieldError("expected {\"ref\": \"<object id>\"}");
        }
        Ref<T>* field = &out;
        LoadContext* context = &ctx;
        std::string id = v["ref"].get<std::string>();
        // Deferred because the object may come later in the document than the field that names it.
        // The callback writes through the field's address, so `out` has to stay where it is until
        // then.
        ctx.DeferReference(id, [field, context, id](SceneObject* object) {
            // ResolveReferences has already logged the unknown id, and the field was reset above.
            if (object == nullptr) {
                return;
            }
            T* picked = Pick(*object);
            if (picked == nullptr) {
                // The field still ends up null in this case, as `picked` is null.
                detail::ReportMissingComponent(*context, id);
            }
            *field = Ref<T>(picked);
        });
    }

private:
    // Defined at the end of the header, where SceneObject is a complete type.
    static T* Pick(SceneObject& o);
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    // Takes a plain key or an object: "ui/logo" and {"asset": "ui/logo"} mean the same. The asset
    // is fetched at once, since it does not depend on the document's objects.
    static void Read(const nlohmann::json& v, std::shared_ptr<T>& out, LoadContext&) {
        out.reset();
        if (v.is_null()) {
            return;
        }
        std::string key;
        if (v.is_string()) {
            key = v.get<std::string>();
        } else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) {
            key = v["asset"].get<std::string>();
        } else {
            throw FieldError("expected an asset key");
        }
        std::shared_ptr<Asset> asset = detail::LoadAssetForField(key);
        if (asset == nullptr) {
            throw FieldError("asset '" + key + "' could not be loaded");
        }
        // The cast shares ownership with `asset` and gives null when the asset is of another type.
        out = std::dynamic_pointer_cast<T>(asset);
        if (out == nullptr) {
            throw FieldError("asset '" + key + "' is not of the field's type");
        }
    }
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

// A reference to a SceneObject means the object itself. For other types it is the component found
// on that object, or null, which the deferred callback reports.
template <class T>
T* FieldCodec<Ref<T>>::Pick(SceneObject& o) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return &o;
    } else {
        return o.GetComponent<T>();
    }
}

}  // namespace engine
