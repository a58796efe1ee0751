/*
 * Lower-cases text one code point at a time with fixed range rules: ToLower decodes, maps each
 * code point through Lower, and encodes again.
 */
#include "analytics/InvariantText.h"

#include "foundation/utils/TextEncoding.h"

namespace analytics {
namespace {

char32_t LowerLatinExtendedA(char32_t c) {
    if (c == 0x0130) {
        return U'i';  // capital I with dot: the invariant rule drops the dot
    }
    if (c == 0x0178) {
        return 0x00FF;
    }
    // In these two runs the capitals are odd, so 0x0139 becomes 0x013A; elsewhere in the block
    // they are even, so 0x0100 becomes 0x0101.
    bool oddCapitals = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
    if (oddCapitals) {
        return (c % 2 == 1) ? c + 1 : c;
    }
    // Small letters without a capital partner in this block; the parity rule below would alter
    // 0x0138.
    if (c == 0x0138 || c == 0x0149 || c == 0x017F) {
        return c;
    }
    return (c % 2 == 0) ? c + 1 : c;
}

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 32;
    }
    if (c < 0x00C0) {
        return c;
    }
    if (c <= 0x00DE) {
        // 0x00D7 is the multiplication sign, which sits among the capitals.
        return c == 0x00D7 ? c : c + 32;
    }
    if (c >= 0x0100 && c <= 0x017F) {
        return LowerLatinExtendedA(c);
    }
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) {
        return c + 32;
    }
    if (c >= 0x0400 && c <= 0x040F) {
        return c + 80;
    }
    if (c >= 0x0410 && c <= 0x042F) {
        return c + 32;
    }
    return c;
}

}  // namespace

std::string InvariantText::ToLower(std::string_view utf8) {
    std::u32string codePoints = foundation::TextEncoding::ToCodePoints(utf8);
    // Malformed input does not survive decoding and encoding unchanged, which is how it is
    // detected.
    if (foundation::TextEncoding::ToUtf8(codePoints) != utf8) {
        return std::string(utf8);  // malformed: leave the bytes as they came
    }
    for (char32_t& c : codePoints) {
        c = Lower(c);
    }
    return foundation::TextEncoding::ToUtf8(codePoints);
}

}  // namespace analytics
