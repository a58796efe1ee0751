/*
 * UTF-8 is decoded one code point at a time, and UTF-16 is built from those code points by
 * splitting the large ones into surrogate pairs. The way back joins the pairs and sends every code
 * point through AppendUtf8, the single place that writes UTF-8 bytes. Malformed input is replaced
 * on both ways, so callers get a text for any input, but a round trip restores only well-formed
 * text.
 */
#include "foundation/utils/TextEncoding.h"

#include <cstdint>

namespace foundation {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Length of the sequence that `lead` starts, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    // Bytes 80 to BF only continue a sequence, C0 and C1 could only start overlong forms, and F5
    // upwards would exceed U+10FFFF; all of them end up at 0.
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Decodes one code point at `i` and moves past it; a malformed sequence yields U+FFFD and
// skips only its first byte, so the next valid character is not swallowed.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
    auto lead = static_cast<unsigned char>(text[i]);
    int length = SequenceLength(lead);
    if (length == 1) {
        ++i;
        return lead;
    }
    // Checking the whole length here keeps the reads of continuation bytes below inside the text,
    // even when it is cut off mid-character.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return Replacement;
    }
    // Keeps the payload bits of the lead byte: the mask is 1F for two bytes, 0F for three and 07
    // for four.
    char32_t value = lead & (0xFFU >> (length + 1));
    for (int k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0U) != 0x80U) {
            ++i;
            return Replacement;
        }
        value = (value << 6) | (next & 0x3FU);
    }
    // Smallest value that needs each length, indexed by length. It rejects overlong forms: E0 80
    // 80 decodes to 0, below 0x800.
    static constexpr char32_t Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Minimum[length] || value > 0x10FFFF || IsSurrogate(value)) {
        ++i;
        return Replacement;
    }
    i += static_cast<std::size_t>(length);
    return value;
}

}  // namespace

std::u32string TextEncoding::ToCodePoints(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    // The loop has no step of its own, as DecodeOne moves i on by at least one byte on every path.
    for (std::size_t i = 0; i < utf8.size();) {
        out.push_back(DecodeOne(utf8, i));
    }
    return out;
}

std::u16string TextEncoding::ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a unit never comes from less than one byte, and a four-byte sequence
    // gives two units.
    out.reserve(utf8.size());
    for (char32_t c : ToCodePoints(utf8)) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
            continue;
        }
        // The 20-bit offset is split into two halves of ten bits. For U+1F600 it is F600, giving
        // D800 + 3D = D83D and DC00 + 200 = DE00.
        char32_t offset = c - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
    return out;
}

std::string TextEncoding::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // The low half is consumed only when the pair is complete; after a lone high half, the
        // next unit is still handled by itself.
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            char32_t low = utf16[++i];
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            continue;
        }
        AppendUtf8(out, IsSurrogate(unit) ? Replacement : unit);
    }
    return out;
}

std::string TextEncoding::ToUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        AppendUtf8(out, c);
    }
    return out;
}

void TextEncoding::AppendUtf8(std::string& out, char32_t c) {
    // Replacing first means the branches below see only values that UTF-8 can encode.
    if (c > 0x10FFFF || IsSurrogate(c)) {
        c = Replacement;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // Two-byte example: U+00E9 gives C0 | 3 = C3, then 80 | 29 = A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool TextEncoding::IsWhiteSpace(char32_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680) {
        return true;
    }
    // The range stops at U+200A, so the zero-width space U+200B does not count as white space.
    if (c >= 0x2000 && c <= 0x200A) {
        return true;
    }
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace foundation
