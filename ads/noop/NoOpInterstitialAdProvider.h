#pragma once
// An interstitial provider without an ad network: every load fails at once with a fixed
// error; a show does nothing.

#include <string>

#include "ads/contracts/IInterstitialAdProvider.h"
#include "ads/utils/Delegate.h"

namespace ads {

class NoOpInterstitialAdProvider : public IInterstitialAdProvider {
public:
    const std::string& Name() const override { return _name; }
    IAdEvent<RawAdDataPtr>& OnAdImpression() override { return _onAdImpression; }
    IAdEvent<RawAdDataPtr>& OnAdLoadedEvent() override { return _onAdLoadedEvent; }
    IAdEvent<RawAdDataPtr>& OnAdFailedToLoadEvent() override { return _onAdFailedToLoadEvent; }
    IAdEvent<>& OnAdExpiredEvent() override { return _onAdExpiredEvent; }
    IAdEvent<RawAdDataPtr>& OnAdShownEvent() override { return _onAdShownEvent; }
    IAdEvent<RawAdDataPtr>& OnAdClickedEvent() override { return _onAdClickedEvent; }
    IAdEvent<RawAdDataPtr>& OnAdClosedEvent() override { return _onAdClosedEvent; }
    IAdEvent<RawAdDataPtr>& OnAdFailedToPlayEvent() override { return _onAdFailedToPlayEvent; }

    bool HasAd(OQAdStateContext&) override { return false; }
    void RequestAd(OQAdStateContext& context) override;
    void ShowAd(OQAdStateContext&) override {}

private:
    std::string _name = "no_op";
    Delegate<RawAdDataPtr> _onAdImpression;
    Delegate<RawAdDataPtr> _onAdLoadedEvent;
    Delegate<RawAdDataPtr> _onAdFailedToLoadEvent;
    Delegate<> _onAdExpiredEvent;
    Delegate<RawAdDataPtr> _onAdShownEvent;
    Delegate<RawAdDataPtr> _onAdClickedEvent;
    Delegate<RawAdDataPtr> _onAdClosedEvent;
    Delegate<RawAdDataPtr> _onAdFailedToPlayEvent;
};

}  // namespace ads
