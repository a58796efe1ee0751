#pragma once
// The host's policy, asked before every load and show.

#include <memory>
#include <string>
#include <utility>

#include "ads/config/AdLocationConfig.h"

namespace ads {

class IOQAdLifecycleDelegate {
public:
    virtual ~IOQAdLifecycleDelegate() = default;
    virtual bool CanLoadAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig) = 0;
    // The provider name is the current rewarded provider's, or "" for interstitials.
    virtual bool CanShowAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                           const std::string& adProviderName) = 0;
    // (force, providerName): when force is true the rewarded machine uses the named provider.
    virtual std::pair<bool, std::string> ForceProvider() = 0;
};

}  // namespace ads
