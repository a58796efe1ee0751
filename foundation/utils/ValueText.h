#pragma once
// A printable form of a key for log lines and error messages: texts as they are, numbers in
// decimal, enum members by name (or number), and a placeholder for anything else.

#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/utils/EnumNameTable.h"

namespace foundation {

template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_enum_v<T>) {
        return EnumNameTable<T>::Text(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else {
        return "(value)";
    }
}

}  // namespace foundation
