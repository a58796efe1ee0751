/*
 * Entry point of the ad system: it starts the mediator adapter, builds the lifecycle controller
 * when the adapter reports back, and passes loads and shows on to it. Init must run before Setup,
 * which hands over the configs Init resolved, and before consent is sent, which needs the registry
 * Init creates. Until initialization has finished, loads are dropped and shows are answered with
 * an error. The remote configuration is loaded separately, on request, and feeds CanShowAd.
 */
#include "ads/system/OQAdService.h"

#include "ads/remote/AdDynamicConfigValidator.h"
#include "ads/system/NotReadyAnswer.h"
#include "ads/utils/OQAdLogger.h"
#include "engine/core/Application.h"

namespace ads {

namespace {
constexpr std::string_view kTag = "AdService";
}

OQAdService::OQAdService(std::shared_ptr<IOQAdSystemDelegate> ioqAdSystemDelegate, bool rewardedAdAvailabilityModeOn)
    : RewardedAdAvailabilityModeOn(rewardedAdAvailabilityModeOn), _ioqAdSystemDelegate(std::move(ioqAdSystemDelegate)) {}

void OQAdService::Init() {
    std::shared_ptr<IAdInitializationStrategy> strategy = _ioqAdSystemDelegate->InitializationStrategy();
    if (strategy != nullptr) {
        // The pair arrives with the interstitial config first. Without a strategy neither config
        // is assigned, and Setup passes them on as they stand.
        auto [interstitial, rewarded] = strategy->Resolve();
        _interstitialAdConfig = std::move(interstitial);
        _rewardedAdConfig = std::move(rewarded);
    } else {
        OQAdLogger::LogAd(OQAdLogType::Exception, "No initialization strategy: no ad unit in use", kTag);
    }
    _legalConsentRegistry = std::make_unique<OQAdLegalConsentRegistry>(_ioqAdSystemDelegate);
    OQAdLogger::SetCurrentLevel(_ioqAdSystemDelegate->GetEnvironmentLogLevel());
}

void OQAdService::Setup() {
    std::vector<std::shared_ptr<AdConfig>> inUse{_rewardedAdConfig, _interstitialAdConfig};
    std::shared_ptr<IOQMediatorAdapter> adapter = _ioqAdSystemDelegate->MediatorAdapter();
    // Without an adapter the completion callback is never registered, so this call cannot lead to
    // initialization.
    if (adapter == nullptr) {
        OQAdLogger::LogAd(OQAdLogType::Exception, "No mediator adapter: the ad network is not started", kTag);
        return;
    }
    // The callback holds only a weak reference: if the service is gone when the adapter reports
    // back, lock() gives null and nothing happens. The service must be owned by a shared_ptr, or
    // the weak reference is empty from the start and the completion is lost.
    std::weak_ptr<OQAdService> self = weak_from_this();
    adapter->Setup(_ioqAdSystemDelegate.get(), inUse, [self] {
        if (std::shared_ptr<OQAdService> service = self.lock()) {
            service->InitializationFinished();
        }
    });
}

void OQAdService::InitializationFinished() {
    // A repeated completion report is ignored, since building a second controller would destroy
    // the first one with both of its wrappers.
    if (_initialized) {
        return;
    }
    IOQAdSystemDelegate& host = *_ioqAdSystemDelegate;
    std::shared_ptr<IOQAdLifecycleDelegate> lifecycleDelegate = host.AdLifecycleDelegate();
    std::shared_ptr<IOQRewardedAdLifecycleListener> rewardedListener = host.RewardedAdLifecycleListener();
    std::shared_ptr<IOQInterstitialAdLifecycleListener> interstitialListener = host.InterstitialAdLifecycleListener();
    std::shared_ptr<IAdsAnalyticsProvider> analytics = host.AnalyticsProvider();
    std::shared_ptr<RewardedAdProviderGroup> group = host.RewardedAdProviderGroup();
    std::shared_ptr<IInterstitialAdProvider> interstitialProvider = host.InterstitialAdProvider();
    // The two configs are copied rather than moved because the ShowAd methods still read these
    // members.
    _adLifecycleController = std::make_unique<OQAdLifecycleController>(
        std::move(lifecycleDelegate), _rewardedAdConfig, _interstitialAdConfig, std::move(rewardedListener),
        std::move(interstitialListener), std::move(analytics), std::move(group), std::move(interstitialProvider),
        RewardedAdAvailabilityModeOn);
    // Set before the host is told, so that a load or show made from inside its
    // InitializationFinished already reaches the controller.
    _initialized = true;
    host.InitializationFinished(true);
}

void OQAdService::TryLoadAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig) {
    if (_initialized) {
        _adLifecycleController->LoadAd(adLocationConfig);
        return;
    }
    // The location may be null here, so its text is fetched with a check before it goes into the
    // message.
    std::string location = adLocationConfig != nullptr ? adLocationConfig->Location() : std::string();
    OQAdLogger::LogAd(OQAdLogType::Exception, "Trying to load ad " + location + " before initialization.", kTag);
}

void OQAdService::LoadAdInitValidated(const std::shared_ptr<AdLocationConfig>& adLocationConfig) {
    // Tests for the controller itself rather than the flag and, unlike TryLoadAd, drops an early
    // load without logging it.
    if (_adLifecycleController != nullptr) {
        _adLifecycleController->LoadAd(adLocationConfig);
    }
}

// One body for both kinds of show: the listener's type selects the controller's ShowAd overload.
// The config matters only before initialization, when it supplies the placement type of the error
// record.
template <class Listener>
void OQAdService::RouteShow(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                            const std::shared_ptr<AdConfig>& config, std::shared_ptr<Listener> listener) {
    if (_initialized) {
        _adLifecycleController->ShowAd(adLocationConfig, std::move(listener));
        return;
    }
    AnswerNotReady(this, adLocationConfig, config, listener);
}

void OQAdService::ShowAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                         std::shared_ptr<IOQRewardedAdLifecycleListener> listener) {
    RouteShow(adLocationConfig, _rewardedAdConfig, std::move(listener));
}

void OQAdService::ShowAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                         std::shared_ptr<IOQInterstitialAdLifecycleListener> listener) {
    RouteShow(adLocationConfig, _interstitialAdConfig, std::move(listener));
}

// Requires Init to have created the registry. Note that SendConsent takes the GDPR flag before the
// country code, the reverse of the order here.
void OQAdService::SetUserAllowedPersonalizedAds(bool allowPersonalizedAds, const std::string& countryCode,
                                                bool allowDataUsageByGdpr, int userAge, bool usesFacebook) {
    _legalConsentRegistry->SendConsent(allowPersonalizedAds, allowDataUsageByGdpr, countryCode, userAge, usesFacebook);
}

void OQAdService::OpenMediationTestMenu() {
    if (std::shared_ptr<IOQMediatorAdapter> adapter = _ioqAdSystemDelegate->MediatorAdapter()) {
        adapter->OpenTestMenu();
    }
}

// Concerns the rewarded wrapper only; interstitials are left alone, and before initialization the
// call does nothing.
void OQAdService::ForceReloadAd() {
    if (_initialized) {
        _adLifecycleController->RewardedWrapper().ForceReloadAd();
    }
}

// Asks the host for the configuration on each call, so new remote values take effect here only
// after calling this again.
void OQAdService::TryUpdateRemoteConfigs() { _adsRemoteConfigData.LoadJsonConfigData(_ioqAdSystemDelegate->GetAdsRemoteConfigs()); }

std::shared_ptr<AdsData> OQAdService::GetAdsData(const std::string& locationId) const {
    return _adsRemoteConfigData.GetAdsData(locationId);
}

// The static check runs first, and when it fails the location's entry is not looked up. The ShowAd
// methods above do not call this themselves; once initialized, the controller asks the lifecycle
// delegate.
bool OQAdService::CanShowAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig) const {
    return AdHasValidStaticConfiguration(adLocationConfig) && AdHasValidDynamicConfiguration(adLocationConfig);
}

bool OQAdService::AdHasValidStaticConfiguration(const std::shared_ptr<AdLocationConfig>& adLocationConfig) const {
    // Without a list no location can be judged, so the answer is no.
    if (_adsRemoteConfigData.GetAdsConfigDataList() == nullptr) {
        OQAdLogger::LogAd(OQAdLogType::Exception,
                          "Dictionary is not initialized, but you are still asking for our ad configuration", kTag);
        return false;
    }
    // A location in this set is refused. A null location gets past this test but fails the dynamic
    // check, where it counts as having no entry.
    if (adLocationConfig != nullptr && _bannersShowingHashSet.contains(adLocationConfig->Location())) {
        return false;
    }
    // On a platform other than these two the answer is false, whatever the remote configuration
    // holds.
    engine::RuntimePlatform platform = engine::Application::Platform();
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

bool OQAdService::AdHasValidDynamicConfiguration(const std::shared_ptr<AdLocationConfig>& adLocationConfig) const {
    std::shared_ptr<AdsData> entry = adLocationConfig != nullptr ? GetAdsData(adLocationConfig->Location()) : nullptr;
    // A location without a remote entry is refused, so each location has to be configured before
    // it can pass.
    return entry != nullptr && AdDynamicConfigValidator::PassedConfigValidation(*entry);
}

}  // namespace ads
