#pragma once
// The game's localization front end: picks the language once, from the device's system
// language, when it starts, and offers the lookup every screen, state and catalogue uses.

#include <set>
#include <string>
#include <vector>

#include "foundation/singleton/ZTMonoSingleton.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/game/CompositeFormat.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {

class LocalizationSystem : public foundation::ZTMonoSingleton<LocalizationSystem> {
public:
    struct LanguageCodeConstants {
        static constexpr const char* ENGLISH = "en";
        static constexpr const char* PORTUGUESE = "pt";
        static constexpr const char* SPANISH = "es";
        static constexpr const char* BRITISH = "en-gb";
        static constexpr const char* FRENCH = "fr";
        static constexpr const char* GERMAN = "de";
        static constexpr const char* RUSSIAN = "ru";
        static constexpr const char* KOREAN = "ko";
        static constexpr const char* JAPANESE = "ja";
        static constexpr const char* TURKISH = "tr";
        static constexpr const char* INDONESIAN = "id";
        static constexpr const char* THAI = "th";
        static constexpr const char* MALAY = "ms";
    };

    // The key's text in the current language, else the fallback, with {0}, {1}, ... filled from
    // the parameters and "{{" / "}}" read as one brace, also with no parameters. A text that is
    // not a valid format for the parameters is shown unformatted; each such text is logged
    // once. Called before this
    // component has started, it binds the language first.
    std::string Localize(const std::string& key, const std::string& fallback,
                         const std::vector<FormatArgument>& formattingParameters = {});
    std::string Localize(const LocalizationKey& key, const std::vector<FormatArgument>& formattingParameters = {});

    std::string ResolveLanguage() const;
    static std::string GetSystemLanguage();
    static bool IsLanguageNotSupported(const std::string& language, const std::vector<std::string>& supportedLanguages);

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;

private:
    void Bind();

    localization::LocalizationService* _inner = nullptr;
    std::set<std::string> _reportedFormats;
};

}  // namespace game
