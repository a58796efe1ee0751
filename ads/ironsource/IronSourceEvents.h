#pragma once
// The mediation SDK's static events, raised by its native side through the bridge listener
// (IronSourceAgent). Load, show, reward, availability and initialisation events arrive on
// the main thread, from the SDK's per-frame update; impressions arrive at once on the SDK's
// background thread. Subscribers run on the raising thread, with no switch.

#include "ads/ironsource/IronSourceRecords.h"
#include "ads/utils/Delegate.h"

namespace ads {

class IronSourceEvents {
public:
    static Delegate<IronSourceImpressionData>& onImpressionDataReadyEvent();
    static Delegate<bool>& onRewardedVideoAvailabilityChangedEvent();
    static Delegate<>& onSdkInitializationCompletedEvent();
};

class IronSourceRewardedVideoEvents {
public:
    static Delegate<IronSourceAdInfo>& onAdReadyEvent();
    static Delegate<IronSourceError>& onAdLoadFailedEvent();
    static Delegate<IronSourceAdInfo>& onAdOpenedEvent();
    static Delegate<IronSourcePlacement, IronSourceAdInfo>& onAdClickedEvent();
    static Delegate<IronSourcePlacement, IronSourceAdInfo>& onAdRewardedEvent();
    static Delegate<IronSourceAdInfo>& onAdClosedEvent();
    static Delegate<IronSourceError, IronSourceAdInfo>& onAdShowFailedEvent();
};

class IronSourceInterstitialEvents {
public:
    static Delegate<IronSourceAdInfo>& onAdReadyEvent();
    static Delegate<IronSourceError>& onAdLoadFailedEvent();
    static Delegate<IronSourceAdInfo>& onAdOpenedEvent();
    static Delegate<IronSourceAdInfo>& onAdClickedEvent();
    static Delegate<IronSourceAdInfo>& onAdClosedEvent();
    static Delegate<IronSourceError, IronSourceAdInfo>& onAdShowFailedEvent();
};

}  // namespace ads
