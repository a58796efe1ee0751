/*
 * Forwards two privacy switches to static methods of one Java class, whose package, class and
 * method names are string constants that must match the Java side. Callers get the plugin from the
 * factory and see just the interface.
 */
#pragma once
// The ads-configuration plugin on Android: one static Java call per switch.

#include <memory>

#include "ads/consent/IAdsConfig.h"
#include "foundation/plugins/PluginAndroid.h"

namespace ads {

class AdsConfigAndroid : public IAdsConfig, private foundation::PluginAndroid {
public:
    static constexpr const char* JavaPackageName = "com.hollin.zentari.ztcore.ads.norvikInterfaces";
    static constexpr const char* JavaClassName = "AdsConfigPluginNorvikInterface";
    static constexpr const char* SetHasUserConsentMethod = "SetHasUserConsent";
    static constexpr const char* SetMixedAudienceMethod = "SetMixedAudience";

    AdsConfigAndroid() : PluginAndroid(JavaPackageName, JavaClassName) {}

    void SetHasUserConsent(bool hasConsent) override { CallStaticMethod(SetHasUserConsentMethod, {hasConsent}); }
    void SetMixedAudience(bool isUnderAge) override { CallStaticMethod(SetMixedAudienceMethod, {isUnderAge}); }
};

// Accepts both switches and does nothing, so it needs no Java class.
class AdsConfigEditor : public IAdsConfig {
public:
    void SetHasUserConsent(bool) override {}
    void SetMixedAudience(bool) override {}
};

class AdsConfigFactory {
public:
    // Builds the Android plugin unconditionally; the caller owns the result.
    static std::unique_ptr<IAdsConfig> CreateAdsConfig() { return std::make_unique<AdsConfigAndroid>(); }
};

}  // namespace ads
