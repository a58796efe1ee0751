#pragma once
// Configures the audience network's consent, mixed-audience flag and data processing
// options directly, through its Android settings class and the ads-configuration plugin.
// Each native call that fails is logged and the next one still runs: one network's
// missing plugin must not keep the others from hearing the user's answers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/consent/IAdsConfig.h"

namespace ads {

class FacebookComplianceWrapper {
public:
    static constexpr const char* USCode = "US";
    static constexpr const char* FBLimitedDataUsageMode = "LDU";
    static constexpr const char* AdSettingsClass = "com.facebook.ads.AdSettings";

    enum class FBCountryCode { World = 0, US = 1 };
    enum class FBStateCode { World = 0, California = 1000 };

    static void ConfigureFBConsent(bool hasUserConsent, int userAge, const std::string& countryCode);
    static void SetFBConsent(bool consent);
    static void SetMixedAudience(bool isUnderAge);
    // Absent options mean ["LDU"].
    static void SetDataProcessingOptions(FBCountryCode country, FBStateCode state,
                                         std::optional<std::vector<std::string>> dataProcessingOptions);
    // Absent options mean an empty array.
    static void SetDataProcessingOptions(std::optional<std::vector<std::string>> dataProcessingOptions);

private:
    static IAdsConfig& NativePlugin();
};

}  // namespace ads
