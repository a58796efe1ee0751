#pragma once
// Reads an enumeration value from a native text: its name in any letter case, or its number.

#include <charconv>
#include <cstdint>
#include <string_view>

#include "billing/BillingData.h"
#include "foundation/utils/EnumNameTable.h"

namespace billing {

class StringUtil {
public:
    // `defaultValue` for an empty text or one that names no value. A decimal number gives that
    // number as it is, as the native side may send codes by number.
    template <foundation::NamedEnum E>
    static E ToEnum(std::string_view text, E defaultValue) {
        if (text.empty()) {
            return defaultValue;
        }
        std::int32_t number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) {
            return static_cast<E>(number);
        }
        return foundation::EnumNameTable<E>::FromName(text, true).value_or(defaultValue);
    }
};

}  // namespace billing
