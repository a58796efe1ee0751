/*
 * Gathers what the host hands to the ad framework behind one interface, so framework code can ask
 * for a collaborator when it needs one. The consent registry, for instance, fetches the mediator
 * adapter on each send.
 */
#pragma once
// What the host supplies to the ad framework: providers, listeners, analytics sink, policies.

#include <memory>
#include <string>

#include "ads/config/IAdInitializationStrategy.h"
#include "ads/contracts/IAdsAnalyticsProvider.h"
#include "ads/contracts/IInterstitialAdProvider.h"
#include "ads/contracts/IOQAdLifecycleDelegate.h"
#include "ads/contracts/IOQInterstitialAdLifecycleListener.h"
#include "ads/contracts/IOQMediatorAdapter.h"
#include "ads/contracts/IOQRewardedAdLifecycleListener.h"
#include "ads/utils/OQAdLogLevel.h"

namespace ads {

// A forward declaration is enough here, since the group appears just as the target of a shared
// pointer.
class RewardedAdProviderGroup;

class IOQAdSystemDelegate {
public:
    virtual ~IOQAdSystemDelegate() = default;
    virtual std::shared_ptr<IOQAdLifecycleDelegate> AdLifecycleDelegate() = 0;
    virtual std::shared_ptr<IOQInterstitialAdLifecycleListener> InterstitialAdLifecycleListener() = 0;
    virtual std::shared_ptr<IOQRewardedAdLifecycleListener> RewardedAdLifecycleListener() = 0;
    virtual std::shared_ptr<IAdsAnalyticsProvider> AnalyticsProvider() = 0;
    // May be null: the consent registry then logs a warning and skips the mediation SDK.
    virtual std::shared_ptr<IOQMediatorAdapter> MediatorAdapter() = 0;
    // The method shares its name with the class, so the return type needs the ads:: qualifier.
    virtual std::shared_ptr<ads::RewardedAdProviderGroup> RewardedAdProviderGroup() = 0;
    virtual std::shared_ptr<IInterstitialAdProvider> InterstitialAdProvider() = 0;
    virtual std::shared_ptr<IAdInitializationStrategy> InitializationStrategy() = 0;
    virtual void InitializationFinished(bool success) = 0;
    // The remote ad configuration as JSON.
    virtual std::string GetAdsRemoteConfigs() = 0;
    virtual OQAdLogLevel GetEnvironmentLogLevel() = 0;
};

}  // namespace ads
