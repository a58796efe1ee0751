/*
 * Starts the ad framework from scene data and the player's profile, and takes it down with the
 * component. Start builds the host, passes it to the framework, sets consent and only then runs
 * Setup. After that the component just relays new user ids and application pauses to the SDK.
 */
#include "ads/game/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "account/game/AuthenticationController.h"
#include "ads/consent/OQAdLegalConsentRegistry.h"
#include "ads/game/MediationStandIn.h"
#include "ads/ironsource/IronSourceAgent.h"
#include "ads/system/OQAdSystem.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {

namespace {

// The signed-in session's user id, "" without a session. Later sessions reach the SDK through
// the authentication start-up's session listener.
std::string SignedInUserId() {
    AuthenticationController* authentication = AuthenticationController::Instance();
    if (authentication == nullptr || !authentication->HasSession()) {
        return "";
    }
    return authentication->Session()->UserId();
}

int CurrentLocalYear() {
    // Flooring to whole days is what lets the calendar type yield a year: 23:30 on 31 December
    // 2024 still gives 2024 in local time.
    auto days = std::chrono::floor<std::chrono::days>(engine::Time::LocalNow());
    return static_cast<int>(std::chrono::year_month_day(days).year());
}

std::string UpperCase(std::string text) {
    // The unsigned char parameter matters, as toupper is undefined for negative char values. "de"
    // becomes "DE".
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void AdsManager::Start() {
    // Has to come before the host, whose constructor already creates the mediation adapter.
    EnsureMediationSdk();
    AdsManagerHost::Authored authored{_adsConfig, _initializationStrategy, _reloadableInterstitial,
                                      _minutesBetweenInterstitials};
    // Must be owned by a shared_ptr, since the host hands itself out through shared_from_this.
    _host = std::make_shared<AdsManagerHost>(std::move(authored), SignedInUserId());

    PlayerData* profile = PlayerData::instance();
    std::optional<int> birthYear;
    // Without a profile, targeting stays refused and the birth year stays unknown.
    bool allowed = false;
    if (profile != nullptr) {
        birthYear = profile->UserBirthYear();
        allowed = profile->AdTargeting() == PlayerData::AdTargetingPreference::Allow;
    }
    std::string country = UpperCase(engine::Preferences::GetString(UserCountryKey, ""));
    // No birth year recorded is an unknown age, the most restrictive consent, not an adult.
    int age = ads::OQAdLegalConsentRegistry::UserAgeFromBirthYear(birthYear, CurrentLocalYear());

    ads::OQAdSystem::Init(_host, true);
    // The profile's single answer fills both the first and the fourth argument.
    ads::OQAdSystem::SetUserConsent(allowed, country, age, allowed, true);
    ads::OQAdSystem::Setup();

    if (AuthenticationController* authentication = AuthenticationController::Instance()) {
        _authentication = authentication;
        // The callback captures nothing, so it does not depend on this component. A null session
        // sends no id.
        _sessionSubscription = authentication->OnSessionChanged().Add([](const UserSessionPtr& session) {
            if (session != nullptr) {
                ads::IronSourceAgent::SetUserId(session->UserId());
            }
        });
    }
}

void AdsManager::OnDestroy() {
    if (AuthenticationController* authentication = _authentication.Get()) {
        authentication->OnSessionChanged().Remove(_sessionSubscription);
    }
    ads::OQAdService* service = ads::OQAdSystem::Service();
    // Reset only while the service still uses this host; otherwise destroying an old manager would
    // take down a framework that another one has since initialised.
    if (_host != nullptr && service != nullptr && service->IoqAdSystemDelegate() == _host) {
        ads::OQAdSystem::Reset();
    }
}

void AdsManager::OnApplicationPause(bool paused) {
    // Pauses can arrive before Start has built the host; those are not forwarded.
    if (_host != nullptr) {
        ads::IronSourceAgent::OnApplicationPause(paused);
    }
}

void AdsManager::RegisterType() {
    engine::TypeBuilder<AdsManager>("AdsManager")
        .Field("_minimumAgeForAdPersonalization", &AdsManager::_minimumAgeForAdPersonalization)
        .Field("_adsConfig", &AdsManager::_adsConfig)
        .Field("_initializationStrategy", &AdsManager::_initializationStrategy)
        .Field("_reloadableInterstitial", &AdsManager::_reloadableInterstitial)
        .Field("_minutesBetweenInterstitials", &AdsManager::_minutesBetweenInterstitials);
}

}  // namespace game
