#pragma once
// AdsManager: the game's side of the ad framework, a scene component. When it starts it
// builds the mediation objects, initialises the framework with rewarded availability mode on,
// forwards the user's consent taken from the profile (birth year, ad-personalisation answer)
// and the stored country, and starts the mediation SDK. The framework's host roles live in
// the AdsManagerHost it builds; the screens that show ads go through the facade.
//
// A session that the authentication controller publishes later hands its user id to the SDK.
//
// On the desktop, when no mediation SDK is registered with the native bridge, it installs
// the SDK's desktop stand-in first (tests install scripted ones before).

#include <memory>

#include "ads/config/AdLocationConfig.h"
#include "ads/config/BasicAdInitializationStrategy.h"
#include "ads/game/AdsManagerHost.h"
#include "ads/ironsource/IronSourceSdkInitConfig.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class AuthenticationController;

class AdsManager : public engine::Component {
public:
    static constexpr const char* UserCountryKey = "com.grendova.ztqm_tessaly.user_country";

    // Null before Start.
    const std::shared_ptr<AdsManagerHost>& Host() const { return _host; }

    // Scene data.
    int _minimumAgeForAdPersonalization = 0;
    std::shared_ptr<ads::IronSourceSdkInitConfig> _adsConfig;
    std::shared_ptr<ads::BasicAdInitializationStrategy> _initializationStrategy;
    std::shared_ptr<ads::AdLocationConfig> _reloadableInterstitial;
    float _minutesBetweenInterstitials = 0.0f;

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    std::shared_ptr<AdsManagerHost> _host;
    // The controller whose later sessions hand their user id to the SDK.
    engine::Ref<AuthenticationController> _authentication;
    engine::EventId _sessionSubscription = 0;
};

}  // namespace game
