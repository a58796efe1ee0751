#pragma once
// A rewarded provider without an ad network: every load fails at once with a fixed error
// and nothing is ever shown.

#include <string>

#include "ads/contracts/IRewardedAdProvider.h"
#include "ads/utils/Delegate.h"

namespace ads {

class NoOpRewardedAdProvider : public IRewardedAdProvider {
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
    IAdEvent<bool>& OnAdAvailabilityChanged() override { return _onAdAvailabilityChanged; }
    IAdEvent<RawAdDataPtr>& OnReceivedRewardEvent() override { return _onReceivedRewardEvent; }

    bool HasAd(OQAdStateContext&) override { return false; }
    void RequestAd(OQAdStateContext& context) override;
    // Throws std::logic_error: the machines never show without an ad.
    void ShowAd(OQAdStateContext& context) override;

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
    Delegate<bool> _onAdAvailabilityChanged;
    Delegate<RawAdDataPtr> _onReceivedRewardEvent;
};

}  // namespace ads
