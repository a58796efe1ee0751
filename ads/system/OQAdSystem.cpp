/*
 * Each static call looks for the service and, when there is one, forwards to it within the same
 * call. Calls that carry no listener go through LoggedWithoutService, where true means stop. The
 * two shows test the pointer themselves, because a listener may be waiting and has to be answered.
 */
#include "ads/system/OQAdSystem.h"

#include "ads/system/NotReadyAnswer.h"
#include "ads/utils/OQAdLogger.h"

namespace ads {

// Calling this again replaces the service and drops the facade's hold on the earlier one. The new
// service is stored before its own Init runs, so code reached from there already finds it through
// Service().
void OQAdSystem::Init(std::shared_ptr<IOQAdSystemDelegate> adSystemDelegate, bool rewardedAdAvailabilityModeOn) {
    _oqAdService = std::make_shared<OQAdService>(std::move(adSystemDelegate), rewardedAdAvailabilityModeOn);
    _oqAdService->Init();
}

bool OQAdSystem::LoggedWithoutService(const char* operation) {
    if (_oqAdService != nullptr) {
        return false;
    }
    OQAdLogger::LogAd(OQAdLogType::Exception, std::string(operation) + " called before OQAdSystem.Init", "AdSystem");
    return true;
}

void OQAdSystem::Setup() {
    if (!LoggedWithoutService("Setup")) {
        _oqAdService->Setup();
    }
}

void OQAdSystem::LoadAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig) {
    if (!LoggedWithoutService("LoadAd")) {
        _oqAdService->TryLoadAd(adLocationConfig);
    }
}

void OQAdSystem::ShowInterstitialAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                                    std::shared_ptr<IOQInterstitialAdLifecycleListener> listener) {
    if (_oqAdService == nullptr) {
        AnswerNotReady(nullptr, adLocationConfig, nullptr, listener);
        return;
    }
    _oqAdService->ShowAd(adLocationConfig, std::move(listener));
}

void OQAdSystem::ShowAd(const std::shared_ptr<AdLocationConfig>& adLocationConfig,
                        std::shared_ptr<AShowRewardedAdListener> listener) {
    if (_oqAdService == nullptr) {
        AnswerNotReady(nullptr, adLocationConfig, nullptr, listener);
        return;
    }
    // The cast picks the rewarded overload of the service's two ShowAd methods.
    _oqAdService->ShowAd(adLocationConfig, std::static_pointer_cast<IOQRewardedAdLifecycleListener>(std::move(listener)));
}

void OQAdSystem::SetUserConsent(bool allowedPersonalizedAds, const std::string& countryCode, int userAge,
                                bool allowDataUsageByGdpr, bool usesFacebook) {
    if (LoggedWithoutService("SetUserConsent")) {
        return;
    }
    // The argument order differs from this method's: SendConsent takes the GDPR flag second,
    // before country and age. Both leading arguments are bools, so swapping them would still
    // compile. Without a registry the consent is dropped with no log line.
    if (OQAdLegalConsentRegistry* registry = _oqAdService->LegalConsentRegistry()) {
        registry->SendConsent(allowedPersonalizedAds, allowDataUsageByGdpr, countryCode, userAge, usesFacebook);
    }
}

void OQAdSystem::OpenMediationTestMenu() {
    if (!LoggedWithoutService("OpenMediationTestMenu")) {
        _oqAdService->OpenMediationTestMenu();
    }
}

void OQAdSystem::ForceReloadAd() {
    // Unlike the other calls without a listener, this one is dropped silently before Init.
    if (_oqAdService != nullptr) {
        _oqAdService->ForceReloadAd();
    }
}

}  // namespace ads
