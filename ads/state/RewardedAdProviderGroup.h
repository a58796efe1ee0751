#pragma once
// The rewarded providers: defaults by name and an optional fallback. A new group never falls
// back until AllowFallback is called.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/contracts/IRewardedAdProvider.h"

namespace ads {

class RewardedAdProviderGroup {
public:
    using ProviderPtr = std::shared_ptr<IRewardedAdProvider>;

    RewardedAdProviderGroup(ProviderPtr defaultProvider, ProviderPtr fallbackProvider);
    RewardedAdProviderGroup(const std::vector<ProviderPtr>& providers, ProviderPtr fallbackProvider);

    // Throws std::invalid_argument when two providers share a name.
    void Initialize(const std::vector<ProviderPtr>& providers, ProviderPtr fallbackProvider);
    void AllowFallback(int requiredRetries);
    // A default provider by name, else the fallback when it has that name, else null.
    ProviderPtr GetProvider(const std::string& providerName) const;

    ProviderPtr Default;
    ProviderPtr Fallback;
    bool IsFallBackAllowed = false;
    std::int32_t RequiredRetriesToFallback = std::numeric_limits<std::int32_t>::max();
    // Kept in the order the providers were given.
    std::vector<std::pair<std::string, ProviderPtr>> DefaultProviders;
};

}  // namespace ads
