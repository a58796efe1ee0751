#pragma once
// Conversions between the program's UTF-8 texts and the UTF-16 code units that the text
// rules of the core utilities count in. Malformed UTF-8 and unpaired surrogates become
// U+FFFD, so a conversion never fails.

#include <string>
#include <string_view>

namespace foundation {

class TextEncoding {
public:
    static std::u32string ToCodePoints(std::string_view utf8);
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
    static std::string ToUtf8(std::u32string_view codePoints);
    static void AppendUtf8(std::string& out, char32_t codePoint);
    // The white space of regular expressions' \s: ASCII controls 9 to 13, U+0085 and the
    // Unicode space, line and paragraph separators.
    static bool IsWhiteSpace(char32_t codePoint);
};

}  // namespace foundation
