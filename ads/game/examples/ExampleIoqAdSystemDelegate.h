/*
 * Answers the ad framework's questions for a test scene, partly from scene data and partly from
 * objects made in code. SharedAdDelegate calls these methods while the component is alive and
 * gives its own empty answers afterwards. It takes most getters as pointers to non-const methods
 * without arguments, so making one of those const would stop the forwarder from compiling.
 */
#pragma once
// The ad framework's test scene host: the mock mediator adapter, no-op providers, the scene's
// response actors as listeners, every load and show allowed.

#include <memory>
#include <string>

#include "ads/config/BasicAdInitializationStrategy.h"
#include "ads/contracts/IAdsAnalyticsProvider.h"
#include "ads/contracts/IOQMediatorAdapter.h"
#include "ads/game/examples/ExampleAdUIResponseActors.h"
#include "ads/game/examples/SharedAdDelegate.h"
#include "ads/state/RewardedAdProviderGroup.h"
#include "ads/utils/OQAdLogLevel.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace game {

class ExampleIoqAdSystemDelegate : public engine::Component {
public:
    ExampleIoqAdSystemDelegate();

    // What the framework is given: shared, and safe after this component is gone.
    std::shared_ptr<ads::IOQAdSystemDelegate> Delegate();
    // True before any setup has reported, because the field starts as true.
    bool IsReady() const { return _isReady; }
    int RetryCount() const { return _retryCount; }

    std::shared_ptr<ads::IOQInterstitialAdLifecycleListener> InterstitialAdLifecycleListener();
    std::shared_ptr<ads::IOQRewardedAdLifecycleListener> RewardedAdLifecycleListener();
    std::shared_ptr<ads::IAdsAnalyticsProvider> AnalyticsProvider() { return _analyticsProvider; }
    // Null until Start has made the adapter.
    std::shared_ptr<ads::IOQMediatorAdapter> MediatorAdapter() { return _mediatorAdapter; }
    std::shared_ptr<ads::RewardedAdProviderGroup> RewardedAdProviderGroup();
    std::shared_ptr<ads::IInterstitialAdProvider> InterstitialAdProvider();
    std::shared_ptr<ads::IAdInitializationStrategy> InitializationStrategy() { return _adInitializationStrategy; }
    void InitializationFinished(bool success);
    std::string GetAdsRemoteConfigs() { return _json; }
    ads::OQAdLogLevel GetEnvironmentLogLevel() { return ads::OQAdLogLevel::Verbose; }
    bool CanLoadAd(const std::shared_ptr<ads::AdLocationConfig>&) { return true; }
    bool CanShowAd(const std::shared_ptr<ads::AdLocationConfig>&, const std::string&) { return true; }
    // The flag is false, as in the forwarder's answer for a gone host, though a name comes with it
    // here.
    std::pair<bool, std::string> ForceProvider() { return {false, "no_op"}; }

    // Scene data.
    engine::Ref<ExampleRewardedAdUIResponseActor> _rewardedAdUIResponseActor;
    // The registered field name repeats this spelling, so a rename has to cover both.
    engine::Ref<ExampleInterstitialAdUIResponseActor> _interstititalAdUIResponseActor;
    std::shared_ptr<ads::BasicAdInitializationStrategy> _adInitializationStrategy;
    std::string _json;

    static void RegisterType();

protected:
    void Start() override;

private:
    // Static, with a reference as its argument, so the waiting coroutine holds no plain this
    // pointer to a component that may be gone.
    static engine::Task<void> CountRetryLater(engine::Ref<ExampleIoqAdSystemDelegate> self);

    bool _isReady = true;
    int _retryCount = 0;
    // Made in the constructor, so it is there before Start, unlike the adapter.
    std::shared_ptr<ads::IAdsAnalyticsProvider> _analyticsProvider;
    std::shared_ptr<ads::IOQMediatorAdapter> _mediatorAdapter;
    // Shared with the framework, which may keep it after this component has dropped its own share.
    std::shared_ptr<SharedAdDelegate<ExampleIoqAdSystemDelegate>> _delegate;
};

}  // namespace game
