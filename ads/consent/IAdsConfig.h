#pragma once
// The maker's native ads-configuration plugin.

namespace ads {

class IAdsConfig {
public:
    virtual ~IAdsConfig() = default;
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    virtual void SetMixedAudience(bool isUnderAge) = 0;
};

}  // namespace ads
