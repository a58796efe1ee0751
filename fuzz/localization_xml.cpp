// Fuzz target for the texts' XML, read the same way whether it came embedded or downloaded:
// any bytes either give a table of texts or fail with InvalidLocalizationXml; never a crash,
// a hang, another error or an entry without a key.

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::abort
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "services/localization/LocalizationImporter.h"
#include "services/localization/LocalizationMap.h"
#include "services/localization/LocalizationSettings.h"
#include "services/localization/SerializedLocalizationData.h"

namespace {

constexpr const char* kLanguage = "en";

std::shared_ptr<localization::LocalizationSettings> SettingsWith(std::string xml) {
    auto embedded = std::make_shared<localization::SerializedLocalizationData>();
    embedded->_rawLocalizations.push_back({kLanguage, std::move(xml)});
    embedded->_supportedLanguages.push_back(kLanguage);
    auto settings = std::make_shared<localization::LocalizationSettings>();
    settings->_embeddedLocalizationData = std::move(embedded);
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string xml(reinterpret_cast<const char*>(data), size);
    localization::LocalizationImporter importer(SettingsWith(xml));
    localization::LocalizationMap texts;
    try {
        texts = importer.ImportEmbeddedLocalization(kLanguage);
    } catch (const localization::InvalidLocalizationXml&) {
        return 0;
    }
    for (const auto& [key, text] : texts.EntriesMap) {
        if (key.empty()) {
            std::abort();
        }
    }
    return 0;
}
