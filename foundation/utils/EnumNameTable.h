#pragma once
// Names of enum members, read from the table that the enum's owner gives once for the whole
// program: a specialisation of engine::EnumNames<E> with `values`, a list of {member, "Name"}
// pairs (the same table the engine's document loader reads enums by).

#include <cctype>  // std::tolower
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
template <class E>
struct EnumNames;
}  // namespace engine

namespace foundation {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { engine::EnumNames<E>::values; };

template <class E>
    requires std::is_enum_v<E>
class EnumNameTable {
public:
    using Underlying = std::underlying_type_t<E>;

    static std::optional<std::string_view> NameOf(E value) {
        if constexpr (NamedEnum<E>) {
            for (const auto& [member, name] : engine::EnumNames<E>::values) {
                if (member == value) {
                    return std::string_view(name);
                }
            }
        }
        return std::nullopt;
    }

    // The member's name, else its number: for log lines and messages.
    static std::string Text(E value) {
        if (std::optional<std::string_view> name = NameOf(value)) {
            return std::string(*name);
        }
        return std::to_string(static_cast<long long>(static_cast<Underlying>(value)));
    }

    static bool IsMember(E value) { return NameOf(value).has_value(); }

    static std::optional<E> FromName(std::string_view text, bool ignoreCase)
        requires NamedEnum<E>
    {
        for (const auto& [member, name] : engine::EnumNames<E>::values) {
            if (ignoreCase ? EqualsIgnoringCase(name, text) : std::string_view(name) == text) {
                return member;
            }
        }
        return std::nullopt;
    }

    // The first of the members in ascending order of their unsigned value.
    static E Lowest()
        requires NamedEnum<E>
    {
        using Unsigned = std::make_unsigned_t<Underlying>;
        std::optional<E> lowest;
        for (const auto& [member, name] : engine::EnumNames<E>::values) {
            if (!lowest || static_cast<Unsigned>(member) < static_cast<Unsigned>(*lowest)) {
                lowest = member;
            }
        }
        return lowest.value_or(E{});
    }

private:
    // Member names are ASCII identifiers, so ASCII folding is the whole rule.
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace foundation
