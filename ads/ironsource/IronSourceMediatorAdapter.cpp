/*
 * Starts the SDK and translates the player's consent, age and country into its settings. Create
 * must come first, as it subscribes to the initialisation event; Setup then stores the framework's
 * callback and starts the SDK, and the event leads back through OnInitializationCompleted to that
 * callback. SetPersonalizedAdsPermission works apart from this path: it derives a few yes-or-no
 * answers from age and country and sends them as one consent flag plus metadata strings.
 */
#include "ads/ironsource/IronSourceMediatorAdapter.h"

#include <algorithm>
#include <utility>

#include "ads/ironsource/IronSourceAgent.h"
#include "ads/ironsource/IronSourceEvents.h"
#include "ads/utils/AdsMainThreadDispatcher.h"
#include "foundation/ActionExtensions.h"

namespace ads {

// The map gives the lowest age, inclusive, at which a user can consent in each country; keys are
// upper-case two-letter codes.
IronSourceMediatorAdapter::IronSourceMediatorAdapter(std::shared_ptr<IronSourceSdkInitConfig> initConfig)
    : _initConfig(std::move(initConfig)),
      _europeCountryCodeToAgeOfConsentMap{{"AT", 14}, {"BE", 13}, {"BG", 14}, {"HR", 16}, {"CY", 14}, {"CZ", 15},
                                          {"DK", 13}, {"EE", 13}, {"FI", 13}, {"FR", 15}, {"DE", 16}, {"GR", 15},
                                          {"HU", 16}, {"IE", 16}, {"IT", 14}, {"LV", 13}, {"LT", 14}, {"LU", 16},
                                          {"MT", 13}, {"NL", 16}, {"PL", 16}, {"PT", 13}, {"RO", 16}, {"SK", 16},
                                          {"SI", 15}, {"ES", 14}, {"SE", 13}, {"GB", 13}} {}

// A factory because the subscription needs a shared_ptr to the adapter, which does not exist yet
// inside the constructor.
std::shared_ptr<IronSourceMediatorAdapter> IronSourceMediatorAdapter::Create(
    std::shared_ptr<IronSourceSdkInitConfig> initConfig, const std::string& userId) {
    AdsMainThreadDispatcher::Instance();
    auto adapter = std::make_shared<IronSourceMediatorAdapter>(std::move(initConfig));
    // Subscribed before the first SDK call, so no initialisation report can be missed.
    IronSourceEvents::onSdkInitializationCompletedEvent().Subscribe(
        Callback<>::Bind(adapter, &IronSourceMediatorAdapter::OnInitializationCompleted));
    IronSourceAgent::SetUserId(userId);
    return adapter;
}

void IronSourceMediatorAdapter::OnInitializationCompleted() { foundation::ActionExtensions::Fire(_onInitializationFinished); }

void IronSourceMediatorAdapter::Setup(IOQAdSystemDelegate*, const std::vector<std::shared_ptr<AdConfig>>&,
                                      std::function<void()> onInitializationFinish) {
    // Stored before Init, so the callback is in place however soon the SDK reports back.
    _onInitializationFinished = std::move(onInitializationFinish);
    // Without a config the SDK is started with an empty key.
    IronSourceAgent::Init(_initConfig != nullptr ? _initConfig->SdkKey() : std::string(),
                          {std::string(IronSourceAgent::RewardedVideoUnit), std::string(IronSourceAgent::InterstitialUnit)});
}

// Picks the age limit by country: the European map first, then 13 for BR and US, otherwise 16,
// also when the country is unknown. So 13 is enough in US but not in JP. Matching is
// case-sensitive, so "us" falls through to 16.
bool IronSourceMediatorAdapter::UserCanConsentToAccessToData(const std::string& countryCode, int userAge) const {
    if (countryCode.empty()) {
        return userAge > 15;
    }
    if (auto it = _europeCountryCodeToAgeOfConsentMap.find(countryCode); it != _europeCountryCodeToAgeOfConsentMap.end()) {
        return userAge >= it->second;
    }
    if (countryCode == "BR" || countryCode == "US") {
        return userAge > 12;
    }
    return userAge > 15;
}

void IronSourceMediatorAdapter::SetPersonalizedAdsPermission(bool allowPersonalizedAds, int userAge, bool,
                                                             const std::string& countryCode) {
    bool canConsent = UserCanConsentToAccessToData(countryCode, userAge);
    // Needs both the player's permission and the age to give it. At 14 in FR, where the limit is
    // 15, permission counts for nothing: consent is false and do_not_sell is "true".
    bool granted = allowPersonalizedAds && canConsent;
    auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    // A fixed limit of 13 in every country, unlike canConsent, which varies by country.
    std::string underThirteen = flag(userAge < 13);
    IronSourceAgent::SetConsent(granted);
    IronSourceAgent::SetMetaData("do_not_sell", flag(!granted));
    IronSourceAgent::SetMetaData("is_child_directed", flag(!canConsent));
    IronSourceAgent::SetMetaData("is_deviceid_optout", flag(userAge >= 13));
    IronSourceAgent::SetMetaData("AppLovin_AgeRestrictedUser", flag(userAge < 16));
    IronSourceAgent::SetMetaData("AdMob_TFCD", underThirteen);
    IronSourceAgent::SetMetaData("AdMob_TFUA", flag(!canConsent));
    IronSourceAgent::SetMetaData("AdMob_MaxContentRating", GetAdmobContentRatingValue(userAge, AdPlatform::Android));
    IronSourceAgent::SetMetaData("Meta_Mixed_Audience", underThirteen);
    IronSourceAgent::SetMetaData("Mintegral_COPPA", underThirteen);
    IronSourceAgent::SetMetaData(FurtherNetworkCoppaKey, underThirteen);
    IronSourceAgent::SetMetaData("Vungle_coppa", underThirteen);
}

// Returns the label of the highest age threshold that the user has reached.
std::string IronSourceMediatorAdapter::GetAdmobContentRatingValue(int userAge, AdPlatform platform) {
    using Rating = AdMobContentRatingHelper::AdMobContentRating;
    std::vector<std::pair<Rating, int>> byAge(AdMobContentRatingHelper::GetCurrentPlatformAgeMap(platform).begin(),
                                              AdMobContentRatingHelper::GetCurrentPlatformAgeMap(platform).end());
    // Highest age first, so that the first match in the loop is the strongest rating allowed. On
    // Android, 12 stops at T, while 11 passes it and stops at PG.
    std::stable_sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [rating, age] : byAge) {
        if (userAge >= age) {
            return AdMobContentRatingHelper::GetContentRatingLabel(rating);
        }
    }
    // Reached when the age is below every threshold; G is the most restrictive choice.
    return AdMobContentRatingHelper::GetContentRatingLabel(Rating::G);
}

void IronSourceMediatorAdapter::OpenTestMenu() { IronSourceAgent::ValidateIntegration(); }

}  // namespace ads
