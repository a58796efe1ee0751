/*
 * Defines the storage behind the SDK's static events. Each accessor returns a reference to its own
 * delegate, created on first call, so raisers and subscribers meet at the same object whichever
 * comes first.
 */
#include "ads/ironsource/IronSourceEvents.h"

namespace ads {

// A local static avoids any dependence on initialisation order between source files, and its first
// construction is thread-safe. With no types listed the delegate becomes Delegate<>, as for the
// initialisation event.
#define ADS_STATIC_EVENT(Owner, Name, ...)   \
    Delegate<__VA_ARGS__>& Owner::Name() {   \
        static Delegate<__VA_ARGS__> event;  \
        return event;                        \
    }

// Owner, name and types must match the declarations in the header; a mismatch fails to compile.
ADS_STATIC_EVENT(IronSourceEvents, onImpressionDataReadyEvent, IronSourceImpressionData)
ADS_STATIC_EVENT(IronSourceEvents, onRewardedVideoAvailabilityChangedEvent, bool)
ADS_STATIC_EVENT(IronSourceEvents, onSdkInitializationCompletedEvent)
ADS_STATIC_EVENT(IronSourceRewardedVideoEvents, onAdReadyEvent, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceRewardedVideoEvents, onAdLoadFailedEvent, IronSourceError)
ADS_STATIC_EVENT(IronSourceRewardedVideoEvents, onAdOpenedEvent, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceRewardedVideoEvents, onAdClickedEvent, IronSourcePlacement, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceRewardedVideoEvents, onAdRewardedEvent, IronSourcePlacement, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceRewardedVideoEvents, onAdClosedEvent, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceRewardedVideoEvents, onAdShowFailedEvent, IronSourceError, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceInterstitialEvents, onAdReadyEvent, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceInterstitialEvents, onAdLoadFailedEvent, IronSourceError)
ADS_STATIC_EVENT(IronSourceInterstitialEvents, onAdOpenedEvent, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceInterstitialEvents, onAdClickedEvent, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceInterstitialEvents, onAdClosedEvent, IronSourceAdInfo)
ADS_STATIC_EVENT(IronSourceInterstitialEvents, onAdShowFailedEvent, IronSourceError, IronSourceAdInfo)

#undef ADS_STATIC_EVENT

}  // namespace ads
