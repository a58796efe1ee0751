#pragma once
// The embedded texts: one whole XML document per language code, and the list of codes they
// cover (the same codes in the same order; both are authored together).

#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace localization {

struct LanguageRawLocalizationPair {
    std::string Language;
    std::string RawLocalization;
};

class SerializedLocalizationData : public engine::Asset {
public:
    const std::vector<std::string>& SupportedLanguages() const { return _supportedLanguages; }

    // The document of the first pair whose code equals `language` exactly. When there is none,
    // logs LanguageNotFoundInEmbeddedFile and throws SupportedLanguageException.
    const std::string& FetchRawLocalization(const std::string& language) const;

    // Asset data.
    std::vector<LanguageRawLocalizationPair> _rawLocalizations;
    std::vector<std::string> _supportedLanguages;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace localization
