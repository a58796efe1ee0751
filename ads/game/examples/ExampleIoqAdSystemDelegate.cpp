/*
 * Hosts the ad system for a scene without an ad network. Delegate() gives the framework a
 * forwarder that brings its questions back to this component. Start makes the mock adapter, so
 * MediatorAdapter() returns null before that. The setup result arrives in InitializationFinished,
 * which stores it and may start a delayed count.
 */
#include "ads/game/examples/ExampleIoqAdSystemDelegate.h"

#include "ads/game/examples/ExampleAdsAnalyticsProvider.h"
#include "ads/game/examples/MockMediatorAdapter.h"
#include "ads/noop/NoOpInterstitialAdProvider.h"
#include "ads/noop/NoOpRewardedAdProvider.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"

namespace game {

ExampleIoqAdSystemDelegate::ExampleIoqAdSystemDelegate()
    : _analyticsProvider(std::make_shared<ExampleAdsAnalyticsProvider>()) {}

std::shared_ptr<ads::IOQAdSystemDelegate> ExampleIoqAdSystemDelegate::Delegate() {
    // Made on the first call and then reused, so repeated calls hand out the same forwarder. It
    // refers back through an engine reference, so the two do not keep each other alive.
    if (_delegate == nullptr) {
        _delegate = std::make_shared<SharedAdDelegate<ExampleIoqAdSystemDelegate>>(*this);
    }
    return _delegate;
}

void ExampleIoqAdSystemDelegate::Start() { _mediatorAdapter = std::make_shared<MockMediatorAdapter>(); }

std::shared_ptr<ads::IOQInterstitialAdLifecycleListener> ExampleIoqAdSystemDelegate::InterstitialAdLifecycleListener() {
    // Null if the actor is gone or its Awake has not yet made the listener.
    return ListenerOf(_interstititalAdUIResponseActor);
}

std::shared_ptr<ads::IOQRewardedAdLifecycleListener> ExampleIoqAdSystemDelegate::RewardedAdLifecycleListener() {
    return ListenerOf(_rewardedAdUIResponseActor);
}

std::shared_ptr<ads::RewardedAdProviderGroup> ExampleIoqAdSystemDelegate::RewardedAdProviderGroup() {
    // A new group on each call, with no second provider.
    return std::make_shared<ads::RewardedAdProviderGroup>(std::make_shared<ads::NoOpRewardedAdProvider>(), nullptr);
}

std::shared_ptr<ads::IInterstitialAdProvider> ExampleIoqAdSystemDelegate::InterstitialAdProvider() {
    return std::make_shared<ads::NoOpInterstitialAdProvider>();
}

void ExampleIoqAdSystemDelegate::InitializationFinished(bool success) {
    _isReady = success;
    // Failures at counts 0, 1 and 2 start the routine; once the count is 3, a failure is only
    // stored.
    if (!success && _retryCount <= 2) {
        StartRoutine(CountRetryLater(engine::Ref<ExampleIoqAdSystemDelegate>(this)));
    }
}

// The setup itself is not repeated: only the count goes up.
engine::Task<void> ExampleIoqAdSystemDelegate::CountRetryLater(engine::Ref<ExampleIoqAdSystemDelegate> self) {
    co_await engine::Delay(5000);
    co_await engine::NextFrame();
    // Looked up after both waits because the component may have gone meanwhile; the count is then
    // left alone.
    if (ExampleIoqAdSystemDelegate* host = self.Get()) {
        ++host->_retryCount;
    }
}

void ExampleIoqAdSystemDelegate::RegisterType() {
    engine::TypeBuilder<ExampleIoqAdSystemDelegate>("ExampleIoqAdSystemDelegate")
        .Field("_rewardedAdUIResponseActor", &ExampleIoqAdSystemDelegate::_rewardedAdUIResponseActor)
        .Field("_interstititalAdUIResponseActor", &ExampleIoqAdSystemDelegate::_interstititalAdUIResponseActor)
        .Field("_adInitializationStrategy", &ExampleIoqAdSystemDelegate::_adInitializationStrategy)
        .Field("_json", &ExampleIoqAdSystemDelegate::_json)
        .Field("_isReady", &ExampleIoqAdSystemDelegate::_isReady)
        .Field("_retryCount", &ExampleIoqAdSystemDelegate::_retryCount);
}

}  // namespace game
