#pragma once
// How the localization library is set up for this program: the embedded texts and whether the
// remote texts are fetched at all. One settings asset is current per process.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "services/localization/SerializedLocalizationData.h"

namespace localization {

class LocalizationSettings : public engine::Asset {
public:
    // The asset key the current settings are loaded from.
    static constexpr const char* AssetKey = "localization/LocalizationSettings";

    // The current settings: the ones already in use, else the asset under AssetKey (null, and
    // logged by the asset loader, when there is none).
    static std::shared_ptr<LocalizationSettings> Load();

    // The base address of the remote texts; a setting, as every address is.
    static std::string BaseUrl();
    bool SkipRemote() const { return _skipRemote; }
    const std::shared_ptr<SerializedLocalizationData>& EmbeddedLocalizationData() const {
        return _embeddedLocalizationData;
    }
    // The embedded data's codes; empty when there is no embedded data.
    std::vector<std::string> SupportedLanguages() const;

    // Asset data.
    bool _skipRemote = false;
    std::shared_ptr<SerializedLocalizationData> _embeddedLocalizationData;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace localization
