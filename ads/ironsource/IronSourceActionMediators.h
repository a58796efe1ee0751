/*
 * Joins static SDK events to the provider-side events through one template and one macro. A
 * mediator passes its converter to ActionMediator and itself supplies only the attach and detach
 * steps, which forward the raw callback to the SDK delegate. When the SDK event fires, the raw
 * callback turns the arguments into a RawAdData for the subscriber. The macro then stamps out one
 * default-constructible class per event, so a provider can hold its mediators as plain members.
 */
#pragma once
// The fifteen mediators between the mediation SDK's static events and the providers' events:
// each converts one SDK callback's records into a fresh RawAdData.

#include "ads/data/RawAdData.h"
#include "ads/ironsource/IronSourceDataConverter.h"
#include "ads/ironsource/IronSourceEvents.h"
#include "ads/utils/ActionMediator.h"
#include "ads/utils/Delegate.h"

namespace ads {

// TRaw is the exact argument list of the SDK event; the delegate, the raw callback and the
// converter must all agree on it, or the class does not compile.
template <class... TRaw>
class SdkEventMediator : public ActionMediator<RawAdDataPtr, TRaw...> {
public:
    using Base = ActionMediator<RawAdDataPtr, TRaw...>;

    // The converter's parameter type also picks the right ConvertToRawAdData overload, since its
    // address alone is ambiguous.
    SdkEventMediator(Delegate<TRaw...>& sdkEvent, RawAdDataPtr (*converter)(TRaw...))
        : Base(converter), _sdkEvent(sdkEvent) {}

protected:
    // Must hand over the same callback that RemoveFromEvent later gets, as that is how the
    // delegate finds it again.
    void AddToEvent(const typename Base::RawCallback& rawCallback) override { _sdkEvent.Subscribe(rawCallback); }
    void RemoveFromEvent(const typename Base::RawCallback& rawCallback) override { _sdkEvent.Unsubscribe(rawCallback); }

private:
    // Not owned. The events are function-local statics, so the reference stays valid for as long
    // as a mediator needs it.
    Delegate<TRaw...>& _sdkEvent;
};

// The types come last and variadic because a list such as IronSourcePlacement, IronSourceAdInfo
// contains a comma. Calling Event() in the constructor also makes sure the static delegate exists
// before the mediator does.
#define ADS_SDK_MEDIATOR(Name, Event, ...)                                                                  \
    class Name : public SdkEventMediator<__VA_ARGS__> {                                                     \
    public:                                                                                                 \
        Name() : SdkEventMediator(Event(), &IronSourceDataConverter::ConvertToRawAdData) {}                 \
    };

// The rewarded and interstitial impression mediators share one SDK event, so an impression of
// either format reaches the subscribers of both.
ADS_SDK_MEDIATOR(RewardedAdLoadedActionMediator, IronSourceRewardedVideoEvents::onAdReadyEvent, IronSourceAdInfo)
ADS_SDK_MEDIATOR(RewardedAdLoadFailedActionMediator, IronSourceRewardedVideoEvents::onAdLoadFailedEvent, IronSourceError)
ADS_SDK_MEDIATOR(RewardedAdShownActionMediator, IronSourceRewardedVideoEvents::onAdOpenedEvent, IronSourceAdInfo)
ADS_SDK_MEDIATOR(RewardedAdClickedActionMediator, IronSourceRewardedVideoEvents::onAdClickedEvent, IronSourcePlacement,
                 IronSourceAdInfo)
ADS_SDK_MEDIATOR(ReceivedRewardActionMediator, IronSourceRewardedVideoEvents::onAdRewardedEvent, IronSourcePlacement,
                 IronSourceAdInfo)
ADS_SDK_MEDIATOR(RewardedAdImpressionActionMediator, IronSourceEvents::onImpressionDataReadyEvent, IronSourceImpressionData)
ADS_SDK_MEDIATOR(RewardedAdClosedActionMediator, IronSourceRewardedVideoEvents::onAdClosedEvent, IronSourceAdInfo)
ADS_SDK_MEDIATOR(RewardedAdShowFailedActionMediator, IronSourceRewardedVideoEvents::onAdShowFailedEvent, IronSourceError,
                 IronSourceAdInfo)
ADS_SDK_MEDIATOR(InterstitialAdLoadedActionMediator, IronSourceInterstitialEvents::onAdReadyEvent, IronSourceAdInfo)
ADS_SDK_MEDIATOR(InterstitialAdLoadFailedActionMediator, IronSourceInterstitialEvents::onAdLoadFailedEvent, IronSourceError)
ADS_SDK_MEDIATOR(InterstitialAdShownActionMediator, IronSourceInterstitialEvents::onAdOpenedEvent, IronSourceAdInfo)
ADS_SDK_MEDIATOR(InterstitialAdClickedActionMediator, IronSourceInterstitialEvents::onAdClickedEvent, IronSourceAdInfo)
ADS_SDK_MEDIATOR(InterstitialAdImpressionActionMediator, IronSourceEvents::onImpressionDataReadyEvent,
                 IronSourceImpressionData)
ADS_SDK_MEDIATOR(InterstitialAdClosedActionMediator, IronSourceInterstitialEvents::onAdClosedEvent, IronSourceAdInfo)
ADS_SDK_MEDIATOR(InterstitialAdShowFailedActionMediator, IronSourceInterstitialEvents::onAdShowFailedEvent, IronSourceError,
                 IronSourceAdInfo)

#undef ADS_SDK_MEDIATOR

}  // namespace ads
