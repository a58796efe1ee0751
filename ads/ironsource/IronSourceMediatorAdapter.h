#pragma once
// The framework's mediator adapter over the mediation SDK: hands over the user id, starts
// the SDK for the rewarded-video and interstitial units, reports its initialisation back, and
// turns consent, age and country into the SDK's consent flag and the networks' metadata.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/IOQMediatorAdapter.h"
#include "ads/ironsource/AdMobContentRatingHelper.h"
#include "ads/ironsource/IronSourceSdkInitConfig.h"

namespace ads {

class IronSourceMediatorAdapter : public IOQMediatorAdapter, public std::enable_shared_from_this<IronSourceMediatorAdapter> {
public:
    // Subscribes to the SDK's initialisation event and hands over `userId` ("" without a
    // session). Main thread: it also creates the ads dispatcher, before the SDK can start.
    static std::shared_ptr<IronSourceMediatorAdapter> Create(std::shared_ptr<IronSourceSdkInitConfig> initConfig,
                                                             const std::string& userId);
    IronSourceMediatorAdapter(std::shared_ptr<IronSourceSdkInitConfig> initConfig);

    void Setup(IOQAdSystemDelegate* adSystemDelegate, const std::vector<std::shared_ptr<AdConfig>>& adConfigs,
               std::function<void()> onInitializationFinish) override;
    void SetPersonalizedAdsPermission(bool allowPersonalizedAds, int userAge, bool allowDataUsageByGdpr,
                                      const std::string& countryCode) override;
    std::vector<std::string> GetSupportedNetworks() override { return {}; }
    void OpenTestMenu() override;

    bool UserCanConsentToAccessToData(const std::string& countryCode, int userAge) const;
    static bool IsUnderCoppaAge(int userAge) { return userAge < 13; }
    static std::string GetAdmobContentRatingValue(int userAge, AdPlatform platform);

    // The metadata key of the one further network whose COPPA flag is set like Mintegral's.
    static constexpr const char* FurtherNetworkCoppaKey = "Chartboost_Coppa";

private:
    void OnInitializationCompleted();

    std::shared_ptr<IronSourceSdkInitConfig> _initConfig;
    std::function<void()> _onInitializationFinished;
    std::map<std::string, int> _europeCountryCodeToAgeOfConsentMap;
};

}  // namespace ads
