/*
 * Ties the shared ad state to one interstitial provider, so code holding this context reaches
 * events, signals and the provider through one object. The events object is looked up through a
 * function at each call instead of being stored, and signals go straight to the function given at
 * construction.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "ads/contracts/IInterstitialAdProvider.h"
#include "ads/events/OQInterstitialAdEvents.h"
#include "ads/interstitial/InterstitialAdStates.h"
#include "ads/state/OQAdStateContext.h"

namespace ads {

class InterstitialAdStateContext : public OQAdStateContext {
public:
    InterstitialAdStateContext(std::shared_ptr<AdConfig> config, std::function<OQInterstitialAdEvents&()> getAdEvents,
                               std::function<void(InterstitialAdMachineSignal)> sendSignal,
                               std::shared_ptr<IInterstitialAdProvider> provider)
        : OQAdStateContext(std::move(config)),
          GetAdEvents(std::move(getAdEvents)),
          _sendSignal(std::move(sendSignal)),
          _adProvider(std::move(provider)) {}

    const std::function<OQInterstitialAdEvents&()> GetAdEvents;
    void SendSignal(InterstitialAdMachineSignal signal) const { _sendSignal(signal); }
    IInterstitialAdProvider& AdProvider() const { return *_adProvider; }

    void ApplyToAllProviders(const std::function<void(IAdProvider&)>& action) override {
        // Calling an empty std::function throws, so it is skipped. The provider is dereferenced
        // without a check and must not be null.
        if (action) {
            action(*_adProvider);
        }
    }

private:
    std::function<void(InterstitialAdMachineSignal)> _sendSignal;
    std::shared_ptr<IInterstitialAdProvider> _adProvider;
};

}  // namespace ads
