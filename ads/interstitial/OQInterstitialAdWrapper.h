/*
 * Offers the calls a game makes for interstitials: load, show, read the state and reach the
 * events. The parts are joined by shared pointers, except the machine, which belongs to the
 * wrapper alone; the context calls back into the wrapper to deliver signals.
 */
#pragma once
// The interstitial format's front: owns the context, the events, the machine, the analytics
// listener and the impression tracker. Main thread only.

#include <memory>
#include <optional>

#include "ads/analytics/InterstitialAdAnalyticsListener.h"
#include "ads/analytics/OQAdImpressionTracker.h"
#include "ads/config/AdConfig.h"
#include "ads/config/AdLocationConfig.h"
#include "ads/contracts/IAdsAnalyticsProvider.h"
#include "ads/contracts/IInterstitialAdProvider.h"
#include "ads/contracts/IOQInterstitialAdLifecycleListener.h"
#include "ads/events/OQInterstitialAdEvents.h"
#include "ads/interstitial/InterstitialAdStateMachine.h"
#include "ads/state/InterstitialAdStateContext.h"

namespace ads {

class OQInterstitialAdWrapper {
public:
    OQInterstitialAdWrapper(std::shared_ptr<AdConfig> config,
                            std::shared_ptr<IOQInterstitialAdLifecycleListener> listener,
                            std::shared_ptr<IAdsAnalyticsProvider> adsAnalyticsProvider,
                            std::shared_ptr<IInterstitialAdProvider> interstitialAdProvider);
    // The context's signal callback holds a raw pointer to this object, so a copy would send
    // signals to the wrong wrapper. Deleting the copies also leaves the class without moves.
    OQInterstitialAdWrapper(const OQInterstitialAdWrapper&) = delete;
    OQInterstitialAdWrapper& operator=(const OQInterstitialAdWrapper&) = delete;

    OQInterstitialAdEvents& Events() { return *_interstitialAdEvents; }
    // Starts a load only from Idle; in other states it stores the location, drops the last show's
    // listener and logs.
    void LoadAd(std::shared_ptr<AdLocationConfig> adLocationConfig);
    // The listener may be absent.
    void ShowAd(std::shared_ptr<AdLocationConfig> adLocationConfig,
                std::shared_ptr<IOQInterstitialAdLifecycleListener> listener);

    // Empty when there is no machine yet, as during construction.
    std::optional<InterstitialAdMachineState> CurrentState() const;
    InterstitialAdStateContext& Context() { return *_context; }

private:
    void OnSignalReceived(InterstitialAdMachineSignal signal);
    void RefuseShow(const std::shared_ptr<IOQInterstitialAdLifecycleListener>& listener);

    std::shared_ptr<InterstitialAdAnalyticsListener> _analyticsListener;
    std::shared_ptr<OQInterstitialAdEvents> _interstitialAdEvents;
    std::shared_ptr<InterstitialAdStateContext> _context;
    // Assigned once and not called again here; the member keeps the tracker alive.
    std::shared_ptr<OQAdImpressionTracker> _oqAdImpressionTracker;
    // Declared after the context and events, so it is destroyed before them.
    std::unique_ptr<InterstitialAdStateMachine> _stateMachine;
    // Replaced by ShowAd and cleared by LoadAd; may be null.
    std::shared_ptr<IOQInterstitialAdLifecycleListener> _currentShowListener;
};

}  // namespace ads
