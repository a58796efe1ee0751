#pragma once
// A method of a registered type that scene data may call by name, as a button's click bound
// to a screen's operation: with no argument, or with one bool, whole number, float or text.

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/types/FieldCodec.h"

namespace engine {

// What a bound call passes; monostate: nothing.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct MethodInfo {
    std::string name;
    // Calls it on the object `target` points at (the registered type); false when the
    // argument does not fit the method's parameter.
    std::function<bool(void* target, const MethodArgument& argument)> invoke;
};

namespace detail {

// The argument as the parameter type P; a whole number also serves a float parameter.
template <class P>
std::optional<P> ArgumentAs(const MethodArgument& argument) {
    if (const P* value = std::get_if<P>(&argument)) {
        return *value;
    }
    if constexpr (std::is_same_v<P, float>) {
        if (const int* whole = std::get_if<int>(&argument)) {
            return static_cast<float>(*whole);
        }
    }
    return std::nullopt;
}

}  // namespace detail

// In documents: null, true/false, a number (whole numbers stay whole) or a text.
template <>
struct FieldCodec<MethodArgument> {
    static void Read(const nlohmann::json& v, MethodArgument& out, LoadContext&) {
        if (v.is_null()) {
            out = std::monostate();
        } else if (v.is_boolean()) {
            out = v.get<bool>();
        } else if (v.is_number_integer()) {
            out = v.get<int>();
        } else if (v.is_number()) {
            out = v.get<float>();
        } else if (v.is_string()) {
            out = v.get<std::string>();
        } else {
            throw FieldError("expected null, true or false, a number or a text");
        }
    }
};

}  // namespace engine
