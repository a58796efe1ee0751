/*
 * Presents the SDK's interstitials through the framework's provider interface. Requests go
 * straight to IronSourceAgent, and outcomes come back through the mediator members, which listen
 * to the SDK's static events and deliver RawAdData.
 */
#pragma once
// The interstitial provider over the mediation SDK.

#include <string>

#include "ads/contracts/IInterstitialAdProvider.h"
#include "ads/ironsource/IronSourceActionMediators.h"
#include "ads/ironsource/IronSourceAgent.h"
#include "ads/utils/Delegate.h"

namespace ads {

// The event accessors return references to members, so they are valid only while the provider
// lives.
class IronSourceInterstitialAdProvider : public IInterstitialAdProvider {
public:
    const std::string& Name() const override { return _name; }
    // Not filtered by format: rewarded impressions arrive here as well.
    IAdEvent<RawAdDataPtr>& OnAdImpression() override { return _interstitialAdImpressionActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdLoadedEvent() override { return _interstitialAdLoadedActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdFailedToLoadEvent() override { return _interstitialAdLoadFailedActionMediator; }
    IAdEvent<>& OnAdExpiredEvent() override { return _onAdExpiredEvent; }
    IAdEvent<RawAdDataPtr>& OnAdShownEvent() override { return _interstitialAdShownActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdClickedEvent() override { return _interstitialAdClickedActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdClosedEvent() override { return _interstitialAdClosedActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdFailedToPlayEvent() override { return _interstitialAdShowFailedActionMediator; }

    // The state context is ignored; the SDK is asked anew each time.
    bool HasAd(OQAdStateContext&) override { return IronSourceAgent::IsInterstitialReady(); }
    // Returns nothing; the result comes through OnAdLoadedEvent or OnAdFailedToLoadEvent.
    void RequestAd(OQAdStateContext&) override { IronSourceAgent::LoadInterstitial(); }
    // Does not check HasAd first; that is left to the caller.
    void ShowAd(OQAdStateContext&) override { IronSourceAgent::ShowInterstitial(); }

private:
    std::string _name = "IronSourceSdk";
    InterstitialAdLoadedActionMediator _interstitialAdLoadedActionMediator;
    InterstitialAdLoadFailedActionMediator _interstitialAdLoadFailedActionMediator;
    InterstitialAdShownActionMediator _interstitialAdShownActionMediator;
    InterstitialAdClickedActionMediator _interstitialAdClickedActionMediator;
    InterstitialAdImpressionActionMediator _interstitialAdImpressionActionMediator;
    InterstitialAdClosedActionMediator _interstitialAdClosedActionMediator;
    InterstitialAdShowFailedActionMediator _interstitialAdShowFailedActionMediator;
    // Satisfies the interface; nothing in this class raises it.
    Delegate<> _onAdExpiredEvent;
};

}  // namespace ads
