/*
 * Looks the engine's language name up in a fixed table, row by row, and falls back to English when
 * none matches.
 */
#include "analytics/storage/LanguageHelper.h"

#include <array>
#include <utility>

#include "engine/core/Application.h"

namespace analytics {
namespace {

// The size has to match the rows: more than 40 do not compile, and with fewer the spare entries
// are pairs of empty texts, so an empty name would match one and return "" instead of "EN".
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kCodes{{
    {"Afrikaans", "AF"}, {"Arabic", "AR"},     {"Basque", "EU"},     {"Belarusian", "BY"},     {"Bulgarian", "BG"},
    {"Catalan", "CA"},   {"Chinese", "ZH"},    {"Czech", "CS"},      {"Danish", "DA"},         {"Dutch", "NL"},
    {"English", "EN"},   {"Estonian", "ET"},   {"Faroese", "FO"},    {"Finnish", "FI"},        {"French", "FR"},
    {"German", "DE"},    {"Greek", "EL"},      {"Hebrew", "IW"},     {"Hungarian", "EN"},      {"Icelandic", "IS"},
    {"Indonesian", "IN"}, {"Italian", "IT"},   {"Japanese", "JA"},   {"Korean", "KO"},         {"Latvian", "LV"},
    {"Lithuanian", "LT"}, {"Norwegian", "NO"}, {"Polish", "PL"},     {"Portuguese", "PT"},     {"Romanian", "RO"},
    {"Russian", "RU"},   {"Serbo-Croatian", "SH"}, {"Slovak", "SK"}, {"Slovenian", "SL"},      {"Spanish", "ES"},
    {"Swedish", "SV"},   {"Thai", "TH"},       {"Turkish", "TR"},    {"Ukrainian", "UK"},      {"Vietnamese", "VI"},
}};

}  // namespace

std::string LanguageHelper::Get2LetterISOCodeFromSystemLanguage() {
    return CodeOf(engine::Application::SystemLanguage());
}

std::string LanguageHelper::CodeOf(std::string_view systemLanguage) {
    for (const auto& [language, code] : kCodes) {
        // The whole name must match, case included, so "ChineseTraditional" does not find the
        // "Chinese" row and ends at the fallback.
        if (language == systemLanguage) {
            return std::string(code);
        }
    }
    return "EN";
}

}  // namespace analytics
