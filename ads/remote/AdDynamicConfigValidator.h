#pragma once
// Whether a location of the remote configuration may show an ad now.

#include "ads/remote/AdsData.h"

namespace ads {

class AdDynamicConfigValidator {
public:
    // Off: never. Otherwise while shows are left in the window, or once the window has elapsed.
    static bool PassedConfigValidation(const AdsData& config);
};

}  // namespace ads
