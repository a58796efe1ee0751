/*
 * Describes a host whose answers are mostly fixed or built on demand, with the SDK config, actors
 * and strategy coming from scene data. The framework reaches it through the forwarder from
 * Delegate(), which stops asking once the component is gone. Nothing about the progress of setup
 * is stored here.
 */
#pragma once
// The mediation adapter's test scene host: a new adapter and new mediation providers on every
// read, the scene's response actors as listeners, every load and show allowed.

#include <memory>
#include <string>

#include "ads/config/BasicAdInitializationStrategy.h"
#include "ads/contracts/IAdsAnalyticsProvider.h"
#include "ads/contracts/IOQMediatorAdapter.h"
#include "ads/game/examples/ExampleAdUIResponseActors.h"
#include "ads/game/examples/SharedAdDelegate.h"
#include "ads/ironsource/IronSourceSdkInitConfig.h"
#include "ads/state/RewardedAdProviderGroup.h"
#include "ads/utils/OQAdLogLevel.h"
#include "engine/scene/Component.h"

namespace game {

class ExampleMaxSdkAdSystemDelegate : public engine::Component {
public:
    ExampleMaxSdkAdSystemDelegate();

    std::shared_ptr<ads::IOQAdSystemDelegate> Delegate();

    std::shared_ptr<ads::IOQInterstitialAdLifecycleListener> InterstitialAdLifecycleListener();
    std::shared_ptr<ads::IOQRewardedAdLifecycleListener> RewardedAdLifecycleListener();
    std::shared_ptr<ads::IAdsAnalyticsProvider> AnalyticsProvider() { return _analyticsProvider; }
    // Two calls give two separate adapters, so a caller that needs the same one again has to keep
    // it.
    std::shared_ptr<ads::IOQMediatorAdapter> MediatorAdapter();
    std::shared_ptr<ads::RewardedAdProviderGroup> RewardedAdProviderGroup();
    std::shared_ptr<ads::IInterstitialAdProvider> InterstitialAdProvider();
    // Hands out the scene's own strategy object, shared with the caller and null if the scene set
    // none.
    std::shared_ptr<ads::IAdInitializationStrategy> InitializationStrategy() { return _adInitializationStrategy; }
    // The result is dropped: unlike the mock host, this one has no ready flag and no retry count.
    void InitializationFinished(bool) {}
    std::string GetAdsRemoteConfigs() { return ""; }
    // The same level the forwarder reports for a gone host, so the level does not change when the
    // scene closes.
    ads::OQAdLogLevel GetEnvironmentLogLevel() { return ads::OQAdLogLevel::None; }
    bool CanLoadAd(const std::shared_ptr<ads::AdLocationConfig>&) { return true; }
    bool CanShowAd(const std::shared_ptr<ads::AdLocationConfig>&, const std::string&) { return true; }
    std::pair<bool, std::string> ForceProvider() { return {false, ""}; }

    // Scene data.
    std::shared_ptr<ads::IronSourceSdkInitConfig> _ironSourceSdkInitConfig;
    engine::Ref<ExampleRewardedAdUIResponseActor> _rewardedAdUIResponseActor;
    engine::Ref<ExampleInterstitialAdUIResponseActor> _interstitialAdUIResponseActor;
    std::shared_ptr<ads::BasicAdInitializationStrategy> _adInitializationStrategy;

    static void RegisterType();

protected:
    void Awake() override;

private:
    std::shared_ptr<ads::IAdsAnalyticsProvider> _analyticsProvider;
    // Keeps the single forwarder; the framework's share may outlive this one.
    std::shared_ptr<SharedAdDelegate<ExampleMaxSdkAdSystemDelegate>> _delegate;
};

}  // namespace game
