/*
 * Turns the engine's language name into a two-letter code through one fixed table. The system
 * language goes through the same CodeOf that callers and tests can use with a name of their own.
 */
#include "account/device/LanguageHelper.h"

#include <map>

#include "engine/core/Application.h"

namespace account {

std::string LanguageHelper::Get2LetterIsoCodeFromSystemLanguage() {
    return CodeOf(engine::Application::SystemLanguage());
}

// Looks the name up exactly, with upper and lower case told apart: "French" gives "FR", but
// "french" is not found and gives "EN". The table is built once, on the first call.
std::string LanguageHelper::CodeOf(std::string_view systemLanguage) {
    // Hungarian and the two Chinese scripts answer "EN" on purpose: the service has always
    // been sent that for them.
    static const std::map<std::string, std::string, std::less<>> kCodes = {
        {"Afrikaans", "AF"},
        {"Arabic", "AR"},
        {"Basque", "EU"},
        {"Belarusian", "BY"},
        {"Bulgarian", "BG"},
        {"Catalan", "CA"},
        {"Chinese", "ZH"},
        {"Czech", "CS"},
        {"Danish", "DA"},
        {"Dutch", "NL"},
        {"English", "EN"},
        {"Estonian", "ET"},
        {"Faroese", "FO"},
        {"Finnish", "FI"},
        {"French", "FR"},
        {"German", "DE"},
        {"Greek", "EL"},
        {"Hebrew", "IW"},
        {"Hungarian", "EN"},
        {"Icelandic", "IS"},
        {"Indonesian", "IN"},
        {"Italian", "IT"},
        {"Japanese", "JA"},
        {"Korean", "KO"},
        {"Latvian", "LV"},
        {"Lithuanian", "LT"},
        {"Norwegian", "NO"},
        {"Polish", "PL"},
        {"Portuguese", "PT"},
        {"Romanian", "RO"},
        {"Russian", "RU"},
        {"SerboCroatian", "SH"},
        {"Slovak", "SK"},
        {"Slovenian", "SL"},
        {"Spanish", "ES"},
        {"Swedish", "SV"},
        {"Thai", "TH"},
        {"Turkish", "TR"},
        {"Ukrainian", "UK"},
        {"Vietnamese", "VI"},
        {"ChineseSimplified", "EN"},
        {"ChineseTraditional", "EN"},
        {"Unknown", "EN"},
    };
    // The std::less<> comparator lets the map be searched with a string_view directly, without
    // building a std::string first.
    auto found = kCodes.find(systemLanguage);
    return found == kCodes.end() ? std::string("EN") : found->second;
}

}  // namespace account
