#pragma once
// The one entry point through which the game uses ads: a static facade over a single ad
// service. Main thread only. Calling order: Init, SetUserConsent, Setup; loads and shows once
// the host heard InitializationFinished(true).
//
// Before Init there is no service: loads, consent and the test menu are logged and dropped,
// and a show answers its listener with a showing error at once.

#include <memory>
#include <string>

#include "ads/config/AdLocationConfig.h"
#include "ads/contracts/AShowRewardedAdListener.h"
#include "ads/contracts/IOQAdSystemDelegate.h"
#include "ads/contracts/IOQInterstitialAdLifecycleListener.h"
#include "ads/system/OQAdService.h"

namespace ads {

class OQAdSystem {
public:
    static void Init(std::shared_ptr<IOQAdSystemDelegate> adSystemDelegate, bool rewardedAdAvailabilityModeOn);
    static void Setup();
    static void LoadAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig);
    // The listener may be absent.
    static void ShowInterstitialAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                                   std::shared_ptr<IOQInterstitialAdLifecycleListener> listener);
    static void ShowAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                       std::shared_ptr<AShowRewardedAdListener> listener);
    static void SetUserConsent(bool allowedPersonalizedAds, const std::string& countryCode, int userAge,
                               bool allowDataUsageByGdpr, bool usesFacebook);
    static void OpenMediationTestMenu();
    static void ForceReloadAd();

    // Null before Init.
    static OQAdService* Service() { return _oqAdService.get(); }
    // Forgets the service (tests, and a new engine).
    static void Reset() { _oqAdService.reset(); }

private:
    static bool LoggedWithoutService(const char* operation);

    static inline std::shared_ptr<OQAdService> _oqAdService;
};

}  // namespace ads
