/*
 * Cuts, cases, encodes and renames UTF-8 text. Helpers that count or change characters convert to
 * UTF-16, work on code units and convert back; the path and ASCII helpers work on the bytes
 * directly. Upper-casing uses a locale object of its own, made on first use and shared by later
 * calls.
 */
#include "foundation/utils/StringExtension.h"

#include <langinfo.h>  // nl_langinfo_l: the locale's character set
#include <locale.h>    // newlocale: casing without touching the program's global locale
#include <chrono>
#include <cstdio>   // std::snprintf
#include <cwctype>  // towupper_l
#include <filesystem>
#include <stdexcept>

#include "engine/core/Time.h"  // local wall time
#include "foundation/utils/TextEncoding.h"

namespace foundation {
namespace {

// Runs before the length becomes a `std::size_t`, where -1 would turn into a huge value and pass
// as longer than the text.
void CheckLength(int length) {
    if (length < 0) {
        throw std::out_of_range("[StringExtension] length must not be negative, got " + std::to_string(length));
    }
}

// `part` must not be empty, or the loop would never end. The search goes on from the cut, so a
// match formed across it stays: removing ".png" from ".p.pngng" leaves ".png".
void RemoveAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

// The running program's own locale when it reads UTF-8, else C.UTF-8; "C" and "POSIX" case
// only ASCII. Made once and kept for the process.
locale_t CasingLocale() {
    static const locale_t casing = [] {
        locale_t own = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
        if (own != static_cast<locale_t>(nullptr) && std::string_view(nl_langinfo_l(CODESET, own)) == "UTF-8") {
            return own;
        }
        if (own != static_cast<locale_t>(nullptr)) {
            freelocale(own);
        }
        // This can fail as well and give a null locale; `ToUpper` then leaves letters unchanged.
        return newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    }();
    return casing;
}

// Maps one unit to one unit, so the text keeps its length in UTF-16.
char16_t ToUpper(char16_t unit) {
    const bool halfPair = unit >= 0xD800 && unit <= 0xDFFF;
    if (halfPair || CasingLocale() == static_cast<locale_t>(nullptr)) {
        return unit;
    }
    const std::wint_t upper = towupper_l(static_cast<std::wint_t>(unit), CasingLocale());
    // Upper case outside the basic plane cannot stand in one unit.
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

}  // namespace

std::string StringExtension::GetEndingCharacters(std::string_view source, int tail_length) {
    CheckLength(tail_length);
    std::u16string text = TextEncoding::ToUtf16(source);
    auto tail = static_cast<std::size_t>(tail_length);
    // Also keeps the subtraction below from wrapping around when the tail is longer than the text.
    if (tail >= text.size()) {
        return std::string(source);
    }
    return TextEncoding::ToUtf8(std::u16string_view(text).substr(text.size() - tail));
}

std::string StringExtension::GetStartingCharacters(std::string_view source, int length) {
    CheckLength(length);
    std::u16string text = TextEncoding::ToUtf16(source);
    auto head = static_cast<std::size_t>(length);
    if (head >= text.size()) {
        return std::string(source);
    }
    return TextEncoding::ToUtf8(std::u16string_view(text).substr(0, head));
}

std::u16string StringExtension::Cypher(std::u16string_view s, int x) {
    // Going through unsigned gives negative keys a defined value: -1 becomes 0xFFFF. With key 1,
    // 'A' (0x41) becomes '@' (0x40), and a second pass restores it.
    auto key = static_cast<char16_t>(static_cast<unsigned>(x) & 0xFFFFU);
    std::u16string out(s);
    for (char16_t& unit : out) {
        unit = static_cast<char16_t>(unit ^ key);
    }
    return out;
}

std::string StringExtension::FirstLetterToUpper(std::string_view str) {
    std::u16string text = TextEncoding::ToUtf16(str);
    if (text.empty()) {
        return {};
    }
    text[0] = ToUpper(text[0]);
    return TextEncoding::ToUtf8(text);
}

std::string StringExtension::GetRealAssetPath(std::string_view assetPath) {
    constexpr std::string_view Marker = "Resources/";
    std::size_t at = assetPath.find(Marker);
    std::string path(at == std::string_view::npos ? assetPath : assetPath.substr(at + Marker.size()));
    // Removes the text wherever it stands, not just at the end: "Assets/Resources/ui/Icon.png"
    // gives "ui/Icon", but "a.material" becomes "aerial".
    RemoveAll(path, ".prefab");
    RemoveAll(path, ".png");
    RemoveAll(path, ".mat");
    return path;
}

std::string StringExtension::AppendTimeStamp(std::string_view fileName) {
    using namespace std::chrono;
    // The clock is read once, so date and time belong to the same instant even around midnight.
    auto now = floor<milliseconds>(engine::Time::LocalNow());
    auto day = floor<days>(now);
    year_month_day date{day};
    hh_mm_ss time{now - day};
    char stamp[32] = {};
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02u%02d%02d%02d%03d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    std::filesystem::path path(fileName);
    // Only the last extension is split off: "a.tar.gz" keeps "a.tar" before the stamp and ".gz"
    // after it.
    return path.stem().string() + stamp + path.extension().string();
}

bool StringExtension::ContainsNonASCII(std::string_view input) {
    for (char c : input) {
        // In UTF-8 each byte of a character beyond ASCII is 0x80 or more. The cast matters where
        // `char` is signed, since such bytes would compare as negative.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

}  // namespace foundation
