#pragma once
// The rewarded format's front: owns the context, the events, the machine, the analytics
// listener, the impression tracker and the load-to-show listener. Main thread only.

#include <memory>
#include <string>

#include "ads/analytics/OQAdImpressionTracker.h"
#include "ads/analytics/RewardedAdAnalyticsListener.h"
#include "ads/config/AdConfig.h"
#include "ads/config/AdLocationConfig.h"
#include "ads/contracts/IAdsAnalyticsProvider.h"
#include "ads/contracts/IOQAdLifecycleDelegate.h"
#include "ads/contracts/IOQRewardedAdLifecycleListener.h"
#include "ads/events/OQRewardedAdEvents.h"
#include "ads/rewarded/RewardedAdLoadToShowListener.h"
#include "ads/rewarded/RewardedAdStateMachine.h"
#include "ads/state/RewardedAdProviderGroup.h"
#include "ads/state/RewardedAdStateContext.h"

namespace ads {

class OQRewardedAdWrapper {
public:
    OQRewardedAdWrapper(std::shared_ptr<AdConfig> config, std::shared_ptr<IOQRewardedAdLifecycleListener> listener,
                        std::shared_ptr<IAdsAnalyticsProvider> adsAnalyticsProvider,
                        std::shared_ptr<RewardedAdProviderGroup> rewardedAdProviderGroup,
                        std::shared_ptr<IOQAdLifecycleDelegate> lifecycleDelegate, bool rewardedAdAvailabilityModeOn);
    OQRewardedAdWrapper(const OQRewardedAdWrapper&) = delete;
    OQRewardedAdWrapper& operator=(const OQRewardedAdWrapper&) = delete;

    OQRewardedAdEvents& Events() { return *_rewardedAdEvents; }
    void LoadAd(std::shared_ptr<AdLocationConfig> adLocationConfig);
    void ShowAd(std::shared_ptr<AdLocationConfig> adLocationConfig,
                std::shared_ptr<IOQRewardedAdLifecycleListener> listener);
    // Instead of ShowAd when the host refuses the show: back to Idle, and the listener alone
    // hears of the failure, at once.
    void ForceFailShowAd(std::shared_ptr<AdLocationConfig> locationConfig,
                         std::shared_ptr<IOQRewardedAdLifecycleListener> listener);
    void ForceReloadAd();
    std::string CurrentAdProvider();

    // For tests and logs: empty only while the machine is being built.
    std::optional<RewardedAdMachineState> CurrentState() const;
    RewardedAdStateContext& Context() { return *_context; }

private:
    void OnSignalReceived(RewardedAdMachineSignal signal);
    void TriggerLoadWithExpectedProvider();
    void ResubscribeLoadToShowListener();
    void RefuseShow(const std::shared_ptr<IOQRewardedAdLifecycleListener>& listener);

    std::shared_ptr<RewardedAdStateContext> _context;
    std::shared_ptr<OQRewardedAdEvents> _rewardedAdEvents;
    std::shared_ptr<RewardedAdAnalyticsListener> _analyticsListener;
    std::unique_ptr<RewardedAdStateMachine> _rewardedAdStateMachine;
    std::shared_ptr<RewardedAdLoadToShowListener> _loadToShowListener;
    std::shared_ptr<OQAdImpressionTracker> _oqAdImpressionTracker;
    std::shared_ptr<IOQRewardedAdLifecycleListener> _currentShowListener;
    std::shared_ptr<IOQAdLifecycleDelegate> _oqAdLifecycleDelegate;
};

}  // namespace ads
