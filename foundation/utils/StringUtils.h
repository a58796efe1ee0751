#pragma once
// Text conversions and input checks of the core library: UTF-16 byte images of texts, the
// e-mail pattern and password rule of the sign-up forms, and lenient enum parsing.

#include <charconv>  // std::from_chars
#include <cstdint>
#include <iostream>  // failures of ParseEnum go to standard output, not the engine log
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/utils/EnumNameTable.h"

namespace foundation {

class StringUtils {
public:
    // The text's UTF-16 code units, 2 bytes each, little-endian, no terminator or byte-order mark.
    static std::vector<std::uint8_t> GetBytes(std::string_view str);
    // The inverse; throws std::invalid_argument for an odd number of bytes.
    static std::string GetString(const std::vector<std::uint8_t>& bytes);

    // The whole text matches ^[^@\s]+@[^@\s]+(\.[^@\s]+)+$.
    static bool IsValidEmail(std::string_view email);
    // At least 6 UTF-16 code units and no blank (U+0020); other white space is allowed.
    static bool IsValidPassword(std::string_view password);

    // A member name in any letter case, the number of a member, or a comma-separated list of
    // names combined by bitwise or, blanks around each part ignored. Anything else, and a
    // result that names no member, is reported on standard output and yields the lowest member.
    template <NamedEnum T>
    static T ParseEnum(std::string_view value) {
        std::string failure;
        if (std::optional<T> parsed = TryParseEnum<T>(value, &failure)) {
            return *parsed;
        }
        std::cout << failure << std::endl;
        return EnumNameTable<T>::Lowest();
    }

private:
    static std::string_view Trim(std::string_view text);
    static bool StartsNumber(std::string_view text);

    template <NamedEnum T>
    static std::optional<T> TryParseEnum(std::string_view value, std::string* failure) {
        using Table = EnumNameTable<T>;
        std::string_view text = Trim(value);
        if (text.empty()) {
            *failure = "Must specify valid information for parsing in the string.";
            return std::nullopt;
        }
        std::optional<T> result = StartsNumber(text) ? ParseNumber<T>(text) : ParseNames<T>(text);
        if (!result) {
            *failure = "Requested value '" + std::string(value) + "' was not found.";
            return std::nullopt;
        }
        if (!Table::IsMember(*result)) {
            *failure = "Requested value '" + std::string(value) + "' names no member of the enumeration.";
            return std::nullopt;
        }
        return result;
    }

    template <NamedEnum T>
    static std::optional<T> ParseNumber(std::string_view text) {
        using Underlying = typename EnumNameTable<T>::Underlying;
        if (text.front() == '+') {
            text.remove_prefix(1);
            if (text.empty() || text.front() == '-') {
                return std::nullopt;
            }
        }
        Underlying number{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
        return static_cast<T>(number);
    }

    template <NamedEnum T>
    static std::optional<T> ParseNames(std::string_view text) {
        using Underlying = typename EnumNameTable<T>::Underlying;
        Underlying combined{};
        while (true) {
            std::size_t comma = text.find(',');
            std::optional<T> member = EnumNameTable<T>::FromName(Trim(text.substr(0, comma)), true);
            if (!member) {
                return std::nullopt;
            }
            combined = static_cast<Underlying>(combined | static_cast<Underlying>(*member));
            if (comma == std::string_view::npos) {
                return static_cast<T>(combined);
            }
            text.remove_prefix(comma + 1);
        }
    }
};

}  // namespace foundation
