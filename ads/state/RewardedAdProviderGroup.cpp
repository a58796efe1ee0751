/*
 * Validates, stores and searches the rewarded providers. Both constructors go through Initialize,
 * and GetProvider scans the defaults in their given order before it tries the fallback.
 */
#include "ads/state/RewardedAdProviderGroup.h"

#include <stdexcept>

namespace ads {

RewardedAdProviderGroup::RewardedAdProviderGroup(ProviderPtr defaultProvider, ProviderPtr fallbackProvider) {
    Initialize({defaultProvider}, std::move(fallbackProvider));
}

RewardedAdProviderGroup::RewardedAdProviderGroup(const std::vector<ProviderPtr>& providers,
                                                 ProviderPtr fallbackProvider) {
    Initialize(providers, std::move(fallbackProvider));
}

void RewardedAdProviderGroup::Initialize(const std::vector<ProviderPtr>& providers, ProviderPtr fallbackProvider) {
    // Built aside so that a null or duplicate provider throws before any member changes; a failed
    // second Initialize leaves the old set intact.
    std::vector<std::pair<std::string, ProviderPtr>> byName;
    for (const ProviderPtr& provider : providers) {
        if (provider == nullptr) {
            throw std::invalid_argument("a rewarded provider must not be null");
        }
        for (const auto& entry : byName) {
            if (entry.first == provider->Name()) {
                throw std::invalid_argument("An item with the same key has already been added. Key: " + provider->Name());
            }
        }
        byName.emplace_back(provider->Name(), provider);
    }
    DefaultProviders = std::move(byName);
    // With an empty list the fallback also serves as the default. The pointer is copied here, so
    // this line must stay ahead of the move below.
    Default = providers.empty() ? fallbackProvider : providers.front();
    Fallback = std::move(fallbackProvider);
    // Initializing again withdraws an earlier AllowFallback, which then has to be repeated.
    IsFallBackAllowed = false;
    RequiredRetriesToFallback = std::numeric_limits<std::int32_t>::max();
}

void RewardedAdProviderGroup::AllowFallback(int requiredRetries) {
    IsFallBackAllowed = true;
    RequiredRetriesToFallback = requiredRetries;
}

RewardedAdProviderGroup::ProviderPtr RewardedAdProviderGroup::GetProvider(const std::string& providerName) const {
    for (const auto& [name, provider] : DefaultProviders) {
        if (name == providerName) {
            return provider;
        }
    }
    if (Fallback != nullptr && Fallback->Name() == providerName) {
        return Fallback;
    }
    return nullptr;
}

}  // namespace ads
