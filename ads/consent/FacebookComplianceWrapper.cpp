/*
 * Turns consent, age and country into three separate native calls: the consent flag, the under-age
 * flag and the data processing options. The first two go through the shared plugin, the third
 * straight to the Java settings class.
 */
#include "ads/consent/FacebookComplianceWrapper.h"

#include <cstdint>

#include "ads/consent/AdsConfigAndroid.h"
#include "ads/consent/ConsentCall.h"
#include "engine/bridge/JavaClass.h"

namespace ads {

IAdsConfig& FacebookComplianceWrapper::NativePlugin() {
    // Built on first use, inside a guarded call. If creation throws, the static stays
    // uninitialised and the next call tries again.
    static std::unique_ptr<IAdsConfig> plugin = AdsConfigFactory::CreateAdsConfig();
    return *plugin;
}

void FacebookComplianceWrapper::ConfigureFBConsent(bool hasUserConsent, int userAge, const std::string& countryCode) {
    TryConsentCall("SetHasUserConsent", [&] { SetFBConsent(hasUserConsent); });
    // Age 12 gives true and 13 gives false; the unknown age of -1 also counts as under age.
    TryConsentCall("SetMixedAudience", [&] { SetMixedAudience(userAge < 13); });
    TryConsentCall("setDataProcessingOptions", [&] {
        // The country is tested before consent, so a US user gets LDU with country 1 and state
        // 1000 even after consenting. Elsewhere, consent sends an empty list, and refusal sends
        // LDU with 0 and 0.
        if (countryCode == USCode) {
            SetDataProcessingOptions(FBCountryCode::US, FBStateCode::California,
                                     std::vector<std::string>{FBLimitedDataUsageMode});
        } else if (hasUserConsent) {
            SetDataProcessingOptions(std::vector<std::string>{});
        } else {
            SetDataProcessingOptions(FBCountryCode::World, FBStateCode::World,
                                     std::vector<std::string>{FBLimitedDataUsageMode});
        }
    });
}

void FacebookComplianceWrapper::SetFBConsent(bool consent) { NativePlugin().SetHasUserConsent(consent); }

void FacebookComplianceWrapper::SetMixedAudience(bool isUnderAge) { NativePlugin().SetMixedAudience(isUnderAge); }

void FacebookComplianceWrapper::SetDataProcessingOptions(FBCountryCode country, FBStateCode state,
                                                         std::optional<std::vector<std::string>> dataProcessingOptions) {
    engine::JavaStringArray options = dataProcessingOptions.value_or(std::vector<std::string>{FBLimitedDataUsageMode});
    engine::JavaClass(AdSettingsClass)
        .CallStatic("setDataProcessingOptions",
                    {options, static_cast<std::int32_t>(country), static_cast<std::int32_t>(state)});
}

void FacebookComplianceWrapper::SetDataProcessingOptions(std::optional<std::vector<std::string>> dataProcessingOptions) {
    engine::JavaStringArray options = dataProcessingOptions.value_or(std::vector<std::string>{});
    engine::JavaClass(AdSettingsClass).CallStatic("setDataProcessingOptions", {options});
}

}  // namespace ads
