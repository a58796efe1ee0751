#pragma once
// Text helpers of the core library. The texts are UTF-8, but lengths and positions count
// UTF-16 code units, as every text rule of the core utilities does (StringUtils too): a
// character outside the basic plane counts two. A cut through such a character leaves half a
// pair, which UTF-8 cannot hold; that half reads as U+FFFD.

#include <string>
#include <string_view>

#include "foundation/utils/EnumNameTable.h"

namespace foundation {

class StringExtension {
public:
    // The member whose name is exactly the text (letter case counts); else `defaultValue`.
    // Numbers are not member names.
    template <NamedEnum TEnum>
    static TEnum ToEnum(std::string_view strEnumValue, TEnum defaultValue) {
        return EnumNameTable<TEnum>::FromName(strEnumValue, false).value_or(defaultValue);
    }

    // The last `tail_length` code units when the text is longer, else the text unchanged.
    // Throws std::out_of_range for a negative length.
    static std::string GetEndingCharacters(std::string_view source, int tail_length);
    static std::string GetStartingCharacters(std::string_view source, int length);

    // Every UTF-16 code unit XOR the low 16 bits of `x`; applying it twice gives the text back.
    static std::u16string Cypher(std::u16string_view s, int x);

    // The first code unit upper-cased (a one-unit text whole), the rest unchanged. Casing is
    // that of the language the program runs in (LC_CTYPE of its environment) when that is a
    // UTF-8 one, else that of C.UTF-8, so letters beyond ASCII are cased either way; a first
    // unit that is half a surrogate pair stays as it is.
    static std::string FirstLetterToUpper(std::string_view str);

    // The part after the first "Resources/" (the whole path when there is none), with every
    // ".prefab", ".png" and ".mat" removed.
    static std::string GetRealAssetPath(std::string_view assetPath);

    // The file name without folder and extension, the local time as yyyyMMddHHmmssfff, then
    // the extension: logs/run.txt -> run20240102030405678.txt.
    static std::string AppendTimeStamp(std::string_view fileName);

    static bool ContainsNonASCII(std::string_view input);
};

}  // namespace foundation
