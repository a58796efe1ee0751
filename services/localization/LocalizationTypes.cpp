/*
 * Adds the embedded-texts asset and the settings asset to the engine's type registry in one call.
 */
#include "services/localization/LocalizationTypes.h"

#include "services/localization/LocalizationSettings.h"
#include "services/localization/SerializedLocalizationData.h"

namespace localization {

void RegisterLocalizationTypes() {
    SerializedLocalizationData::RegisterType();
    LocalizationSettings::RegisterType();
}

}  // namespace localization
