#pragma once
// One mediation SDK: starts it and forwards the user's consent.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/config/AdConfig.h"

namespace ads {

class IOQAdSystemDelegate;

class IOQMediatorAdapter {
public:
    virtual ~IOQMediatorAdapter() = default;
    // Starts the SDK for the given ad units and calls onInitializationFinish once it is ready.
    virtual void Setup(IOQAdSystemDelegate* adSystemDelegate, const std::vector<std::shared_ptr<AdConfig>>& adConfigs,
                       std::function<void()> onInitializationFinish) = 0;
    virtual void SetPersonalizedAdsPermission(bool allowPersonalizedAds, int userAge, bool allowDataUsageByGdpr,
                                              const std::string& countryCode) = 0;
    virtual std::vector<std::string> GetSupportedNetworks() = 0;
    virtual void OpenTestMenu() = 0;
};

}  // namespace ads
