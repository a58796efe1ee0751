/*
 * Input checks and conversions decode their UTF-8 argument through TextEncoding first, so lengths
 * and white space are judged on UTF-16 units or code points, not on bytes. GetBytes and GetString
 * mirror each other and must keep the same byte order. Trim and StartsNumber look at raw ASCII
 * bytes and prepare the text for the enum parsing templates in the header.
 */
#include "foundation/utils/StringUtils.h"

#include <stdexcept>

#include "foundation/utils/TextEncoding.h"

namespace foundation {
namespace {

bool IsAddressCharacter(char32_t c) {
    return c != U'@' && !TextEncoding::IsWhiteSpace(c);
}

// [^@\s]+(\.[^@\s]+)+ over a part that holds only address characters: since a dot is
// itself such a character, this is a dot with at least one character on each side of it.
bool IsDomain(std::u32string_view domain) {
    // Starting at 1 and stopping before the last character leaves out a dot at either end: ".com"
    // and "example." fail, while "x..y" passes at index 1. Writing i + 1 < size() avoids the
    // wrap-around that size() - 1 would have for an empty domain.
    for (std::size_t i = 1; i + 1 < domain.size(); ++i) {
        if (domain[i] == U'.') {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> StringUtils::GetBytes(std::string_view str) {
    std::u16string units = TextEncoding::ToUtf16(str);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        // Low byte first, so U+00E9 becomes E9 00.
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string StringUtils::GetString(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() % 2 != 0) {
        throw std::invalid_argument("[StringUtils] GetString needs an even number of bytes, got " +
                                    std::to_string(bytes.size()));
    }
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return TextEncoding::ToUtf8(units);
}

bool StringUtils::IsValidEmail(std::string_view email) {
    std::u32string text = TextEncoding::ToCodePoints(email);
    std::size_t at = text.find(U'@');
    if (at == 0 || at == std::u32string::npos) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != at && !IsAddressCharacter(text[i])) {
            return false;
        }
    }
    return IsDomain(std::u32string_view(text).substr(at + 1));
}

bool StringUtils::IsValidPassword(std::string_view password) {
    // The blank can be sought in the raw bytes, since 0x20 never occurs inside a multi-byte UTF-8
    // sequence.
    return TextEncoding::ToUtf16(password).size() >= 6 && password.find(' ') == std::string_view::npos;
}

// The result is a view into the caller's text and lives no longer than that text does.
std::string_view StringUtils::Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// Needs a non-empty text because of front(); TryParseEnum returns early when trimming leaves
// nothing.
bool StringUtils::StartsNumber(std::string_view text) {
    char first = text.front();
    return (first >= '0' && first <= '9') || first == '-' || first == '+';
}

}  // namespace foundation
