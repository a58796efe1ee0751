/*
 * Hosts the ad system over the mediation SDK. Awake sees to it that an SDK is in place, and
 * Delegate() then gives the framework a forwarder to this component. The adapter and the providers
 * are built when asked for and not kept here, while the listeners come from the scene's actors.
 */
#include "ads/game/examples/ExampleMaxSdkAdSystemDelegate.h"

#include "ads/game/MediationStandIn.h"
#include "ads/game/examples/ExampleAdsAnalyticsProvider.h"
#include "ads/ironsource/IronSourceInterstitialAdProvider.h"
#include "ads/ironsource/IronSourceMediatorAdapter.h"
#include "ads/ironsource/IronSourceRewardedAdProvider.h"
#include "engine/types/TypeRegistry.h"

namespace game {

ExampleMaxSdkAdSystemDelegate::ExampleMaxSdkAdSystemDelegate()
    : _analyticsProvider(std::make_shared<ExampleAdsAnalyticsProvider>()) {}

// Done in Awake so that the SDK is present before the scene's Start hands this host to the ad
// system.
void ExampleMaxSdkAdSystemDelegate::Awake() { EnsureMediationSdk(); }

std::shared_ptr<ads::IOQAdSystemDelegate> ExampleMaxSdkAdSystemDelegate::Delegate() {
    if (_delegate == nullptr) {
        // Created once and kept, so later calls return the same forwarder.
        _delegate = std::make_shared<SharedAdDelegate<ExampleMaxSdkAdSystemDelegate>>(*this);
    }
    return _delegate;
}

std::shared_ptr<ads::IOQInterstitialAdLifecycleListener> ExampleMaxSdkAdSystemDelegate::InterstitialAdLifecycleListener() {
    return ListenerOf(_interstitialAdUIResponseActor);
}

std::shared_ptr<ads::IOQRewardedAdLifecycleListener> ExampleMaxSdkAdSystemDelegate::RewardedAdLifecycleListener() {
    return ListenerOf(_rewardedAdUIResponseActor);
}

std::shared_ptr<ads::IOQMediatorAdapter> ExampleMaxSdkAdSystemDelegate::MediatorAdapter() {
    // Reads the init config at the time of the call, so a config assigned later affects only
    // adapters created after that.
    return ads::IronSourceMediatorAdapter::Create(_ironSourceSdkInitConfig, "");
}

std::shared_ptr<ads::RewardedAdProviderGroup> ExampleMaxSdkAdSystemDelegate::RewardedAdProviderGroup() {
    // The second provider is null, so the group has just the mediation one.
    return std::make_shared<ads::RewardedAdProviderGroup>(std::make_shared<ads::IronSourceRewardedAdProvider>(), nullptr);
}

std::shared_ptr<ads::IInterstitialAdProvider> ExampleMaxSdkAdSystemDelegate::InterstitialAdProvider() {
    return std::make_shared<ads::IronSourceInterstitialAdProvider>();
}

void ExampleMaxSdkAdSystemDelegate::RegisterType() {
    engine::TypeBuilder<ExampleMaxSdkAdSystemDelegate>("ExampleMaxSdkAdSystemDelegate")
        .Field("_ironSourceSdkInitConfig", &ExampleMaxSdkAdSystemDelegate::_ironSourceSdkInitConfig)
        .Field("_rewardedAdUIResponseActor", &ExampleMaxSdkAdSystemDelegate::_rewardedAdUIResponseActor)
        .Field("_interstitialAdUIResponseActor", &ExampleMaxSdkAdSystemDelegate::_interstitialAdUIResponseActor)
        .Field("_adInitializationStrategy", &ExampleMaxSdkAdSystemDelegate::_adInitializationStrategy);
}

}  // namespace game
