#pragma once
// The one ad service behind the static facade: binds the host, picks the ad units in use,
// starts the mediation adapter and, once the adapter reports that the network is ready,
// builds the lifecycle controller that routes every load and show. It also forwards consent,
// opens the mediation test menu and carries the remote configuration's checks, which the
// game never calls.
//
// A show before the network is ready answers the listener with a showing error at once, so a
// caller waiting behind the waiting overlay is released; a load then is logged and dropped.

#include <memory>
#include <set>
#include <string>

#include "ads/config/AdConfig.h"
#include "ads/config/AdLocationConfig.h"
#include "ads/consent/OQAdLegalConsentRegistry.h"
#include "ads/contracts/IOQAdSystemDelegate.h"
#include "ads/remote/AdsConfigData.h"
#include "ads/system/OQAdLifecycleController.h"

namespace ads {

class OQAdService : public std::enable_shared_from_this<OQAdService> {
public:
    OQAdService(std::shared_ptr<IOQAdSystemDelegate> ioqAdSystemDelegate, bool rewardedAdAvailabilityModeOn);
    OQAdService(const OQAdService&) = delete;
    OQAdService& operator=(const OQAdService&) = delete;

    void Init();
    void Setup();
    void InitializationFinished();

    void TryLoadAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig);
    void LoadAdInitValidated(const std::shared_ptr<AdLocationConfig>& adLocationConfig);
    void ShowAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                std::shared_ptr<IOQRewardedAdLifecycleListener> listener);
    void ShowAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                std::shared_ptr<IOQInterstitialAdLifecycleListener> listener);
    void SetUserAllowedPersonalizedAds(bool allowPersonalizedAds, const std::string& countryCode,
                                       bool allowDataUsageByGdpr, int userAge, bool usesFacebook);
    void OpenMediationTestMenu();
    void ForceReloadAd();

    // The remote configuration (dormant in the game).
    void TryUpdateRemoteConfigs();
    std::shared_ptr<AdsData> GetAdsData(const std::string& locationId) const;
    bool CanShowAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig) const;
    bool AdHasValidStaticConfiguration(const std::shared_ptr<AdLocationConfig>& adLocationConfig) const;
    bool AdHasValidDynamicConfiguration(const std::shared_ptr<AdLocationConfig>& adLocationConfig) const;

    const std::shared_ptr<IOQAdSystemDelegate>& IoqAdSystemDelegate() const { return _ioqAdSystemDelegate; }
    OQAdLegalConsentRegistry* LegalConsentRegistry() const { return _legalConsentRegistry.get(); }
    // Null until the network is ready.
    OQAdLifecycleController* LifecycleController() const { return _initialized ? _adLifecycleController.get() : nullptr; }
    bool IsInitialized() const { return _initialized; }
    bool SimulateLoadFailed() const { return false; }
    bool SimulateShowFailed() const { return false; }
    bool SimulateCloseAd() const { return false; }
    bool HasUserDataConsent() const { return _hasUserDataConsent; }

    bool RewardedAdAvailabilityModeOn = false;

private:
    template <class Listener>
    void RouteShow(const std::shared_ptr<AdLocationConfig>& adLocationConfig, const std::shared_ptr<AdConfig>& config,
                   std::shared_ptr<Listener> listener);

    std::string _currentBannerPlacementId;
    std::set<std::string> _bannersShowingHashSet;
    std::shared_ptr<IOQAdSystemDelegate> _ioqAdSystemDelegate;
    bool _simulateLoadFailed = false;
    bool _simulateShowFailed = false;
    bool _simulateCloseAd = false;
    AdsConfigData _adsRemoteConfigData;
    bool _hasUserDataConsent = false;
    bool _initialized = false;
    std::unique_ptr<OQAdLifecycleController> _adLifecycleController;
    std::shared_ptr<AdConfig> _rewardedAdConfig;
    std::shared_ptr<AdConfig> _interstitialAdConfig;
    std::unique_ptr<OQAdLegalConsentRegistry> _legalConsentRegistry;
};

}  // namespace ads
