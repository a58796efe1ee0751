/*
 * Judges a location by its switch and stored counters, without changing them.
 */
#include "ads/remote/AdDynamicConfigValidator.h"

#include "ads/remote/AdDynamicPropertiesDAO.h"

namespace ads {

bool AdDynamicConfigValidator::PassedConfigValidation(const AdsData& config) {
    if (!config.IsOn()) {
        return false;
    }
    // In an open window, 3 shows of 3 leave 0.
    if (AdDynamicPropertiesDAO::GetAvailableAdWatchCount(config) > 0) {
        return true;
    }
    return AdDynamicPropertiesDAO::WindowElapsed(config);
}

}  // namespace ads
