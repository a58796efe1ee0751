/*
 * Puts the host's policy between callers and the two ad wrappers. A load is sent to a wrapper by
 * the location's placement type, while a show is sent by the type of listener passed in. A refused
 * load just ends, but a refused show is handed on as a failure, through the wrapper for rewarded
 * ads and directly to the listener for interstitials.
 */
#include "ads/system/OQAdLifecycleController.h"

#include "ads/utils/OQAdLogger.h"
#include "foundation/utils/EnumNameTable.h"

namespace ads {

namespace {
constexpr std::string_view kTag = "AdLifecycleController";
}

OQAdLifecycleController::OQAdLifecycleController(
    std::shared_ptr<IOQAdLifecycleDelegate> lifecycleDelegate, std::shared_ptr<AdConfig> rewardedAdConfig,
    std::shared_ptr<AdConfig> interstitialAdConfig, std::shared_ptr<IOQRewardedAdLifecycleListener> rewardedAdsListener,
    std::shared_ptr<IOQInterstitialAdLifecycleListener> interstitialAdsListener,
    std::shared_ptr<IAdsAnalyticsProvider> adsAnalyticsProvider,
    std::shared_ptr<RewardedAdProviderGroup> rewardedAdProviderGroup,
    std::shared_ptr<IInterstitialAdProvider> interstitialAdProvider, bool rewardedAdAvailabilityModeOn)
    : _lifecycleDelegate(std::move(lifecycleDelegate)) {
    // The analytics provider is copied here because the interstitial wrapper below still needs it.
    // The delegate is read from the member, since the parameter was already moved from in the
    // initializer list.
    _oqRewardedAdWrapper = std::make_unique<OQRewardedAdWrapper>(
        std::move(rewardedAdConfig), std::move(rewardedAdsListener), adsAnalyticsProvider,
        std::move(rewardedAdProviderGroup), _lifecycleDelegate, rewardedAdAvailabilityModeOn);
    _oqInterstitialAdWrapper =
        std::make_unique<OQInterstitialAdWrapper>(std::move(interstitialAdConfig), std::move(interstitialAdsListener),
                                                  std::move(adsAnalyticsProvider), std::move(interstitialAdProvider));
}

void OQAdLifecycleController::LoadAd(const std::shared_ptr<AdLocationConfig>& locationConfig) {
    // This check has to come first, because the switch below reads the placement type through the
    // pointer.
    if (locationConfig == nullptr) {
        OQAdLogger::LogAd(OQAdLogType::Exception, "Load refused: no ad location", kTag);
        return;
    }
    // A refusal by the host is an ordinary outcome, so nothing is logged here.
    if (!_lifecycleDelegate->CanLoadAd(locationConfig)) {
        return;
    }
    switch (locationConfig->AdPlacementType()) {
        case AdConfig::AdPlacementType::Interstitial:
            _oqInterstitialAdWrapper->LoadAd(locationConfig);
            return;
        // Banners are accepted and ignored. Without this case they would reach the default and be
        // logged as an error.
        case AdConfig::AdPlacementType::Banner:
            return;
        case AdConfig::AdPlacementType::Rewarded:
            _oqRewardedAdWrapper->LoadAd(locationConfig);
            return;
        // Leaves the switch for the logged refusal below, which covers Unknown and other values
        // without a case.
        default:
            break;
    }
    OQAdLogger::LogAd(OQAdLogType::Exception,
                      "ArgumentOutOfRangeException: load refused for " + locationConfig->Location() +
                          ", placement type " +
                          foundation::EnumNameTable<AdConfig::AdPlacementType>::Text(locationConfig->AdPlacementType()),
                      kTag);
}

void OQAdLifecycleController::ShowAd(const std::shared_ptr<AdLocationConfig>& locationConfig,
                                     std::shared_ptr<IOQRewardedAdLifecycleListener> listener) {
    // Read before the policy is asked, so the host decides with the name of the provider current
    // at this moment.
    std::string provider = _oqRewardedAdWrapper->CurrentAdProvider();
    if (_lifecycleDelegate->CanShowAd(locationConfig, provider)) {
        _oqRewardedAdWrapper->ShowAd(locationConfig, std::move(listener));
        return;
    }
    // Here the refusal does go through the wrapper, unlike in the interstitial overload, which
    // answers the listener itself.
    _oqRewardedAdWrapper->ForceFailShowAd(locationConfig, std::move(listener));
}

void OQAdLifecycleController::ShowAd(const std::shared_ptr<AdLocationConfig>& locationConfig,
                                     std::shared_ptr<IOQInterstitialAdLifecycleListener> listener) {
    if (_lifecycleDelegate->CanShowAd(locationConfig, "")) {
        _oqInterstitialAdWrapper->ShowAd(locationConfig, std::move(listener));
        return;
    }
    // The machine is left as it is: a loaded interstitial stays loaded for the next show.
    if (listener != nullptr) {
        RawAdDataPtr data = _oqInterstitialAdWrapper->Context().ConvertToRawAdData();
        // The conversion filled in the context's own current location, which may differ from the
        // requested one, so it is replaced. The ad unit id, opportunity id and placement type stay
        // as the context gave them.
        data->Context().AdLocationConfig = locationConfig;
        data->Error().Message = "Ad show refused by the host";
        listener->OnAdShowingError(this, data);
    }
}

}  // namespace ads
