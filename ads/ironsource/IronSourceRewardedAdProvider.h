/*
 * Connects the rewarded provider contract to the SDK's static agent and events. Calls go straight
 * to IronSourceAgent, and outcomes come back through the event accessors, nearly all of which hand
 * out a mediator held inside the provider. Those references are valid only while the provider
 * lives, so subscribers must not use them after it is gone.
 */
#pragma once
// The rewarded provider over the mediation SDK. Requests map one to one onto SDK calls; its
// events are the SDK's, adapted by the mediators. The context argument is not read.

#include <string>

#include "ads/contracts/IRewardedAdProvider.h"
#include "ads/ironsource/IronSourceActionMediators.h"
#include "ads/ironsource/IronSourceAgent.h"
#include "ads/utils/Delegate.h"

namespace ads {

class IronSourceRewardedAdProvider : public IRewardedAdProvider {
public:
    const std::string& Name() const override { return _name; }
    IAdEvent<RawAdDataPtr>& OnAdImpression() override { return _rewardedAdImpressionActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdLoadedEvent() override { return _adLoadedActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdFailedToLoadEvent() override { return _adLoadFailedActionMediator; }
    // The SDK never expires a rewarded ad: this one is never raised.
    IAdEvent<>& OnAdExpiredEvent() override { return _onAdExpiredEvent; }
    IAdEvent<RawAdDataPtr>& OnAdShownEvent() override { return _rewardedAdShownActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdClickedEvent() override { return _rewardedAdClickedActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdClosedEvent() override { return _rewardedAdClosedActionMediator; }
    IAdEvent<RawAdDataPtr>& OnAdFailedToPlayEvent() override { return _rewardedAdShowFailedActionMediator; }
    // The one event passed on without a mediator, since it already carries a bool. The reference
    // comes from the SDK side and not from a member of this object.
    IAdEvent<bool>& OnAdAvailabilityChanged() override { return IronSourceEvents::onRewardedVideoAvailabilityChangedEvent(); }
    IAdEvent<RawAdDataPtr>& OnReceivedRewardEvent() override { return _receivedRewardActionMediator; }

    // No readiness is cached: each call asks the SDK again. ShowAd does not repeat this check, so
    // asking first is up to the caller.
    bool HasAd(OQAdStateContext&) override { return IronSourceAgent::IsRewardedVideoAvailable(); }
    void RequestAd(OQAdStateContext&) override { IronSourceAgent::LoadRewardedVideo(); }
    void ShowAd(OQAdStateContext&) override { IronSourceAgent::ShowRewardedVideo(); }

private:
    // A member and not a temporary, because Name returns it by reference.
    std::string _name = "IronSourceSdk";
    // The mediators are created with the provider and need no arguments. Each must convert to
    // IAdEvent<RawAdDataPtr> for its accessor above to compile.
    RewardedAdLoadedActionMediator _adLoadedActionMediator;
    RewardedAdLoadFailedActionMediator _adLoadFailedActionMediator;
    RewardedAdShownActionMediator _rewardedAdShownActionMediator;
    RewardedAdClickedActionMediator _rewardedAdClickedActionMediator;
    ReceivedRewardActionMediator _receivedRewardActionMediator;
    RewardedAdImpressionActionMediator _rewardedAdImpressionActionMediator;
    RewardedAdClosedActionMediator _rewardedAdClosedActionMediator;
    RewardedAdShowFailedActionMediator _rewardedAdShowFailedActionMediator;
    // Gives OnAdExpiredEvent an object to return, so callers can subscribe without a special case
    // for this SDK.
    Delegate<> _onAdExpiredEvent;
};

}  // namespace ads
