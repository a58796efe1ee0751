/*
 * Makes identifiers from random bytes and checks texts given to it, both ending in lower case so
 * that two Guids can be compared by their texts.
 */
#include "analytics/storage/Guid.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <random>

namespace analytics {

Guid Guid::New() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(generator());
    }
    // Puts the version digit 4 in the high half of byte 6 and the bits 10 at the top of byte 8:
    // 0xAB becomes 0x4B in the first, 0xFF becomes 0xBF in the second.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // These byte positions put the hyphens at characters 8, 13, 18 and 23, where Parse looks
        // for them.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return Guid(std::move(text));
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string lower;
    lower.reserve(36);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        // A hyphen must stand in its four places and nowhere else. The cast is needed because
        // isxdigit is undefined for negative char values.
        if (hyphenPlace != (c == '-') || (!hyphenPlace && std::isxdigit(static_cast<unsigned char>(c)) == 0)) {
            return std::nullopt;
        }
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return Guid(std::move(lower));
}

}  // namespace analytics
