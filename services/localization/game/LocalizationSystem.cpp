/*
 * Maps the device's system language to a supported code, starts the localization service in it and
 * formats the texts the service returns. Binding happens once, in Start or in the first Localize,
 * whichever comes first; a non-null _inner marks it as done. After that each lookup goes from the
 * service through CompositeFormat, and a text that cannot be formatted is returned as it is.
 */
#include "services/localization/game/LocalizationSystem.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"
#include "services/localization/LanguageCode.h"

namespace game {
namespace {

using Codes = LocalizationSystem::LanguageCodeConstants;

// The system languages the game has texts for; every other language reads English.
constexpr std::array<std::pair<std::string_view, const char*>, 9> SystemLanguageCodes{{
    {"French", Codes::FRENCH},
    {"German", Codes::GERMAN},
    {"Indonesian", Codes::INDONESIAN},
    {"Japanese", Codes::JAPANESE},
    {"Korean", Codes::KOREAN},
    {"Portuguese", Codes::PORTUGUESE},
    {"Russian", Codes::RUSSIAN},
    {"Spanish", Codes::SPANISH},
    {"Turkish", Codes::TURKISH},
}};

}  // namespace

void LocalizationSystem::Start() {
    if (_inner == nullptr) {
        Bind();
    }
}

// Callers check _inner first, so the language is resolved a single time and a later change of the
// system language has no effect on this component.
void LocalizationSystem::Bind() {
    std::string language = ResolveLanguage();
    localization::LocalizationService& service = localization::LocalizationService::Instance();
    _inner = &service;
    service.TryInitializeLocalizationMap(language);
}

std::string LocalizationSystem::Localize(const std::string& key, const std::string& fallback,
                                         const std::vector<FormatArgument>& formattingParameters) {
    if (_inner == nullptr) {
        Bind();
    }
    std::string text = _inner->TryGetLocalizedString(key, fallback);
    // Also without arguments: the texts are written as formats, "{{" standing for one brace.
    try {
        return CompositeFormat::Format(text, formattingParameters);
    } catch (const FormatError& error) {
        // The set holds texts, not keys: insert reports true only for a new text, so two keys
        // sharing one bad text log once, under the first key.
        if (_reportedFormats.insert(text).second) {
            engine::Log::Error("Text of '" + key + "' shown unformatted: " + error.what(), "LocalizationSystem");
        }
        return text;
    }
}

std::string LocalizationSystem::Localize(const LocalizationKey& key,
                                         const std::vector<FormatArgument>& formattingParameters) {
    return Localize(key.Key(), key.Fallback(), formattingParameters);
}

// Needs an exact match in the supported list. Portuguese gives "pt" if the list holds "pt"; with
// only "en" listed it gives "en". English is returned even when the list lacks it, an empty list
// included.
std::string LocalizationSystem::ResolveLanguage() const {
    std::vector<std::string> supported = localization::LocalizationService::Instance().GetSupportedLanguages();
    std::string language = GetSystemLanguage();
    if (IsLanguageNotSupported(language, supported)) {
        return Codes::ENGLISH;
    }
    return localization::LanguageCode::OrDefault(language, supported);
}

std::string LocalizationSystem::GetSystemLanguage() {
    std::string system = engine::Application::SystemLanguage();
    // Names are compared exactly. A language without a row, such as Italian, becomes English even
    // if the service supports it.
    for (const auto& [name, code] : SystemLanguageCodes) {
        if (name == system) {
            return code;
        }
    }
    return Codes::ENGLISH;
}

bool LocalizationSystem::IsLanguageNotSupported(const std::string& language,
                                                const std::vector<std::string>& supportedLanguages) {
    return std::find(supportedLanguages.begin(), supportedLanguages.end(), language) == supportedLanguages.end();
}

void LocalizationSystem::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<LocalizationSystem>("LocalizationSystem");
}

}  // namespace game
