#pragma once
// The ad framework keeps its host delegate for as long as the ad service lives, which may be
// longer than the scene of the component that plays the host. This forwarder is what the
// framework holds: it passes every question to the component while it is alive and answers
// as an empty host (no providers, no listeners, shows refused) once it is gone.

#include <memory>
#include <string>
#include <utility>

#include "ads/contracts/IOQAdLifecycleDelegate.h"
#include "ads/contracts/IOQAdSystemDelegate.h"
#include "engine/scene/Ref.h"

namespace game {

template <class Host>
class SharedAdDelegate : public ads::IOQAdSystemDelegate,
                         public ads::IOQAdLifecycleDelegate,
                         public std::enable_shared_from_this<SharedAdDelegate<Host>> {
public:
    explicit SharedAdDelegate(Host& host) : _host(&host) {}

    std::shared_ptr<ads::IOQAdLifecycleDelegate> AdLifecycleDelegate() override { return this->shared_from_this(); }
    std::shared_ptr<ads::IOQInterstitialAdLifecycleListener> InterstitialAdLifecycleListener() override {
        return Ask(&Host::InterstitialAdLifecycleListener);
    }
    std::shared_ptr<ads::IOQRewardedAdLifecycleListener> RewardedAdLifecycleListener() override {
        return Ask(&Host::RewardedAdLifecycleListener);
    }
    std::shared_ptr<ads::IAdsAnalyticsProvider> AnalyticsProvider() override { return Ask(&Host::AnalyticsProvider); }
    std::shared_ptr<ads::IOQMediatorAdapter> MediatorAdapter() override { return Ask(&Host::MediatorAdapter); }
    std::shared_ptr<ads::RewardedAdProviderGroup> RewardedAdProviderGroup() override {
        return Ask(&Host::RewardedAdProviderGroup);
    }
    std::shared_ptr<ads::IInterstitialAdProvider> InterstitialAdProvider() override {
        return Ask(&Host::InterstitialAdProvider);
    }
    std::shared_ptr<ads::IAdInitializationStrategy> InitializationStrategy() override {
        return Ask(&Host::InitializationStrategy);
    }
    void InitializationFinished(bool success) override {
        if (Host* host = _host.Get()) {
            host->InitializationFinished(success);
        }
    }
    std::string GetAdsRemoteConfigs() override { return Ask(&Host::GetAdsRemoteConfigs); }
    ads::OQAdLogLevel GetEnvironmentLogLevel() override {
        Host* host = _host.Get();
        return host != nullptr ? host->GetEnvironmentLogLevel() : ads::OQAdLogLevel::None;
    }

    bool CanLoadAd(const std::shared_ptr<ads::AdLocationConfig>& location) override {
        Host* host = _host.Get();
        return host != nullptr && host->CanLoadAd(location);
    }
    bool CanShowAd(const std::shared_ptr<ads::AdLocationConfig>& location, const std::string& provider) override {
        Host* host = _host.Get();
        return host != nullptr && host->CanShowAd(location, provider);
    }
    std::pair<bool, std::string> ForceProvider() override {
        Host* host = _host.Get();
        return host != nullptr ? host->ForceProvider() : std::pair<bool, std::string>{false, ""};
    }

private:
    template <class R>
    R Ask(R (Host::*question)()) {
        Host* host = _host.Get();
        return host != nullptr ? (host->*question)() : R();
    }

    engine::Ref<Host> _host;
};

}  // namespace game
