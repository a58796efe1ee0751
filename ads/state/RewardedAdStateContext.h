/*
 * Extends the shared ad state with a current rewarded provider, picked from a group that may hold
 * a fallback. Callers count retries on the base class, ask whether falling back is allowed and
 * then swap; the record conversion adds the retry count and provider name to the base data.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/contracts/IRewardedAdProvider.h"
#include "ads/events/OQRewardedAdEvents.h"
#include "ads/rewarded/RewardedAdStates.h"
#include "ads/state/OQAdStateContext.h"
#include "ads/state/RewardedAdProviderGroup.h"

namespace ads {

class RewardedAdStateContext : public OQAdStateContext {
public:
    using ForceProviderFunction = std::function<std::pair<bool, std::string>()>;

    RewardedAdStateContext(std::shared_ptr<AdConfig> config, std::function<OQRewardedAdEvents&()> getAdEvents,
                           std::function<void(RewardedAdMachineSignal)> sendSignal,
                           std::shared_ptr<RewardedAdProviderGroup> providers, ForceProviderFunction forceProvider,
                           bool availabilityModeOn);

    const std::function<OQRewardedAdEvents&()> GetAdEvents;
    void SendSignal(RewardedAdMachineSignal signal) const { _sendSignal(signal); }

    // The provider in use now; it changes only on the machine's thread.
    IRewardedAdProvider& AdProvider() const { return *_adProvider; }
    // Returns a reference to the member itself, so take a copy if the provider must survive a
    // swap.
    const std::shared_ptr<IRewardedAdProvider>& AdProviderPtr() const { return _adProvider; }
    // Accepts a provider whether or not the group knows it. It must not be null, because
    // AdProvider() and the record conversion dereference it.
    void SetAdProvider(std::shared_ptr<IRewardedAdProvider> provider) { _adProvider = std::move(provider); }

    void TrySwapToDefaultProvider();
    bool CanFallbackProvider() const;
    // Does nothing unless CanFallbackProvider() holds.
    void SwapToFallbackProvider();
    bool IsOnFallbackProvider() const;
    bool IsADefaultProvider(const std::string& providerName) const;
    // With no fallback, true only for an absent name.
    bool IsFallbackProvider(const std::optional<std::string>& providerName) const;

    void ApplyToAllProviders(const std::function<void(IAdProvider&)>& action) override;
    RawAdDataPtr ConvertToRawAdData() override;

    bool RewardedAdAvailabilityModeOn = false;
    bool ReceivedReward = false;

private:
    std::function<void(RewardedAdMachineSignal)> _sendSignal;
    // Must stay declared before _adProviders: members are initialized in declaration order, and
    // this one reads providers->Default before the next one moves the pointer away.
    std::shared_ptr<IRewardedAdProvider> _adProvider;
    std::shared_ptr<RewardedAdProviderGroup> _adProviders;
    // Returns whether to force a provider and its name; the name counts only when the flag is
    // true. May be empty.
    ForceProviderFunction _forceProvider;
};

}  // namespace ads
